/*
 * Stores the completed steps as an array of enum numbers in list order, so renumbering the enum
 * changes what existing saves mean.
 */
#include "game/model/TutorialModelSave.h"

namespace game {

void TutorialModelSave::WriteMembers(SaveJsonWriter& writer) const {
    writer.Key("CompletedSteps");
    writer.BeginArray();
    for (eTutorialSteps step : CompletedSteps) writer.Int(static_cast<int32_t>(step));
    writer.EndArray();
}

void TutorialModelSave::ReadMembers(const SaveJsonReader& reader) {
    reader.GetEnumList("CompletedSteps", CompletedSteps);
}

}  // namespace game
