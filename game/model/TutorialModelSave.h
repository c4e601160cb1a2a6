#pragma once

#include "game/core/Enums.h"
#include "game/storage/ASaveData.h"

#include <string_view>
#include <vector>

namespace game {

// The completed tutorial steps, in completion order, without duplicates.
class TutorialModelSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.TutorialModelSave";
    std::string_view SaveKey() const override { return Key; }

    std::vector<eTutorialSteps> CompletedSteps;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override;
    void ReadMembers(const SaveJsonReader& reader) override;
};

}  // namespace game
