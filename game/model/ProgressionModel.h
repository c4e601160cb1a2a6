#pragma once

#include "game/core/CoreFwd.h"
#include "game/model/ModelFwd.h"
#include "game/model/ProgressionModelSave.h"
#include "game/storage/ASavableModel.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace game {

// The player's experience and level. Experience comes from facility upgrades
// (MapsModel.OnFacilityUpgradeFinished); crossing the current map's threshold raises the
// level and dispatches PlayerLevelUpSignal once per call, however many levels.
class ProgressionModel : public ASavableModel<ProgressionModelSave> {
public:
    static constexpr int32_t MAX_LEVEL_UPS_PER_CALL = 256;

    engine::Event<int32_t> OnPlayerLevelUpdate;
    engine::Event<double> OnPlayerXpUpdate;  // the experience added

    ~ProgressionModel() override;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    int32_t CurrentLevel() const { return SaveData->CurrentPlayerLevel; }
    double CurrentXp() const { return SaveData->CurrentPlayerXp; }
    // The experience needed to leave `level`, on the current map's formula.
    double GetXpForLevel(int32_t level) const;
    // (gathered, needed for the current level), both truncated towards zero.
    std::pair<int32_t, int32_t> GetXpProgressionInfo() const;

    void AddXp(double xp);
    // Levels up on the experience already held, against the current map's
    // formula: experience carried over from the last map may already be past
    // this map's threshold. Raises the level events only when it levels up.
    void CheckLevel();

private:
    // Applies the threshold loop; true when at least one level was gained.
    bool LevelUp(double xp);
    void OnFacilityUpgradeFinished(FacilityUpgradeArgs args);

    MapsModel* _mapsModel = nullptr;  // injects this model in return: not owned
    std::weak_ptr<MapsModel> _upgradeSource;
    std::shared_ptr<PlayerLevelUpSignal> _playerLevelUpSignal;
};

}  // namespace game
