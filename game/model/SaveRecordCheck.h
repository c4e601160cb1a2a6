#pragma once

#include "game/model/config/Configs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class MapsModelSave;
class PlayerParametersModelSave;
class ProgressionModelSave;
class StorageModelSave;
class TutorialModelSave;

// Whether a record that read well also holds values the game can play from:
// amounts finite and not negative, levels within the configuration, known
// enumeration members, lists no longer than what they can hold. The records
// the game writes itself always pass; an imported file is checked with these
// before anything is written. The answer names the field, for example
// "Facilities[1].FacilityLevel: 31 is above the level cap 30 of ...".
class SaveRecordCheck {
public:
    // Above 2^53 whole amounts held in doubles are no longer exact.
    static constexpr double MaxAmount = 9007199254740992.0;
    // The last map has no level that ends it; no player gets anywhere near this.
    static constexpr int32_t MaxPlayerLevel = 10000;
    // A facility without a level cap in the configuration.
    static constexpr int32_t MaxUncappedFacilityLevel = 10000;
    // Money props waiting on one facility; the storage zones cap far lower.
    static constexpr int32_t MaxIncomeProps = 10000;

    static std::optional<std::string> Check(const MapsModelSave& save, const Configs& configs);
    static std::optional<std::string> Check(const PlayerParametersModelSave& save,
                                            const Configs& configs);
    static std::optional<std::string> Check(const ProgressionModelSave& save,
                                            const Configs& configs);
    static std::optional<std::string> Check(const StorageModelSave& save, const Configs& configs);
    static std::optional<std::string> Check(const TutorialModelSave& save, const Configs& configs);
};

}  // namespace game
