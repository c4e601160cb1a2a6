/*
 * Saves and restores the experience as a double and the level as an integer, under member names
 * that both methods must share.
 */
#include "game/model/ProgressionModelSave.h"

namespace game {

void ProgressionModelSave::WriteMembers(SaveJsonWriter& writer) const {
    writer.DoubleMember("CurrentPlayerXp", CurrentPlayerXp);
    writer.IntMember("CurrentPlayerLevel", CurrentPlayerLevel);
}

void ProgressionModelSave::ReadMembers(const SaveJsonReader& reader) {
    reader.Get("CurrentPlayerXp", CurrentPlayerXp);
    reader.Get("CurrentPlayerLevel", CurrentPlayerLevel);
}

}  // namespace game
