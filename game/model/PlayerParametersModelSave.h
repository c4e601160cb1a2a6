#pragma once

#include "game/storage/ASaveData.h"

#include <cstdint>
#include <string_view>

namespace game {

// The two needs as seconds left; below -1 (a new record holds -2) means
// "not set yet", which the needs model turns into a full need.
class PlayerParametersModelSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.PlayerParametersModelSave";
    std::string_view SaveKey() const override { return Key; }

    float PlayerHappiness = -2;
    int64_t PlayerHappinessRestoreCnt = 0;
    float PlayerHunger = -2;
    int64_t PlayerHungerRestoreCnt = 0;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override;
    void ReadMembers(const SaveJsonReader& reader) override;
};

}  // namespace game
