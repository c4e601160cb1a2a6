#pragma once

#include "game/core/Enums.h"
#include "game/model/FacilityData.h"
#include "game/storage/ASaveData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// Which map is current, which maps were ever loaded, and the facility records
// of the current map only.
class MapsModelSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.MapsModelSave";
    std::string_view SaveKey() const override { return Key; }

    eMap CurrentMap = eMap::Undefined;
    std::vector<eMap> LoadedeMaps;  // in first-load order
    std::vector<std::shared_ptr<FacilityData>> Facilities;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override;
    void ReadMembers(const SaveJsonReader& reader) override;
};

}  // namespace game
