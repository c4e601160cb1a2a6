/*
 * Writes and reads the needs and their restore counts by member name; a name changed on one side
 * must change on the other.
 */
#include "game/model/PlayerParametersModelSave.h"

namespace game {

void PlayerParametersModelSave::WriteMembers(SaveJsonWriter& writer) const {
    // The seconds left are fractional, so they go out as floats, while the counts are whole
    // numbers.
    writer.FloatMember("PlayerHappiness", PlayerHappiness);
    writer.IntMember("PlayerHappinessRestoreCnt", PlayerHappinessRestoreCnt);
    writer.FloatMember("PlayerHunger", PlayerHunger);
    writer.IntMember("PlayerHungerRestoreCnt", PlayerHungerRestoreCnt);
}

void PlayerParametersModelSave::ReadMembers(const SaveJsonReader& reader) {
    reader.Get("PlayerHappiness", PlayerHappiness);
    reader.Get("PlayerHappinessRestoreCnt", PlayerHappinessRestoreCnt);
    reader.Get("PlayerHunger", PlayerHunger);
    reader.Get("PlayerHungerRestoreCnt", PlayerHungerRestoreCnt);
}

}  // namespace game
