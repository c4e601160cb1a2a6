#pragma once

#include "game/core/Enums.h"
#include "game/storage/ASaveData.h"

#include <map>
#include <string_view>

namespace game {

// The player's stored items (the game stores only Dollars), whole numbers held
// in doubles. Saved keyed by the item's member name: {"Dollars": 120.0}.
class StorageModelSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.StorageModelSave";
    std::string_view SaveKey() const override { return Key; }

    std::map<eStorageItem, double> StorageItems;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override;
    void ReadMembers(const SaveJsonReader& reader) override;
};

}  // namespace game
