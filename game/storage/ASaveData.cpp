/*
 * Turns a record into JSON text and back, the subclass supplying its own members between the
 * shared steps. Each member is assigned as it is read, so a failed read can leave the record
 * partly changed.
 */
#include "game/storage/ASaveData.h"

namespace game {

std::string ASaveData::Serialize() const {
    SaveJsonWriter writer;
    writer.BeginObject();
    WriteMembers(writer);
    writer.BoolMember("FreshSave", FreshSave);
    writer.EndObject();
    return writer.Text();
}

bool ASaveData::Deserialize(const nlohmann::json& document, std::string& error) {
    SaveJsonReader reader(document);
    if (!reader.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    ReadMembers(reader);
    reader.Get("FreshSave", FreshSave);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    return true;
}

}  // namespace game
