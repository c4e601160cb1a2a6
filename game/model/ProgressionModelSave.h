#pragma once

#include "game/storage/ASaveData.h"

#include <cstdint>
#include <string_view>

namespace game {

// The player's level and the experience gathered towards the next one.
class ProgressionModelSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.ProgressionModelSave";
    std::string_view SaveKey() const override { return Key; }

    double CurrentPlayerXp = 0;
    int32_t CurrentPlayerLevel = 1;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override;
    void ReadMembers(const SaveJsonReader& reader) override;
};

}  // namespace game
