/*
 * Writes the current map, the maps already loaded and the facility records as members of the save,
 * and reads them back by the same names.
 */
#include "game/model/MapsModelSave.h"

namespace game {

void MapsModelSave::WriteMembers(SaveJsonWriter& writer) const {
    writer.IntMember("CurrentMap", static_cast<int32_t>(CurrentMap));
    // The key is spelled the same way in ReadMembers; changing either one would lose the list from
    // existing saves.
    writer.Key("LoadedeMaps");
    writer.BeginArray();
    for (eMap map : LoadedeMaps) writer.Int(static_cast<int32_t>(map));
    writer.EndArray();
    writer.Key("Facilities");
    writer.BeginArray();
    for (const auto& facility : Facilities) {
        // Empty pointers are dropped, so the loaded list can be shorter.
        if (facility) facility->Write(writer);
    }
    writer.EndArray();
}

void MapsModelSave::ReadMembers(const SaveJsonReader& reader) {
    reader.GetEnum("CurrentMap", CurrentMap);
    reader.GetEnumList("LoadedeMaps", LoadedeMaps);
    reader.GetObjectList(
        "Facilities", Facilities, [] { return std::make_shared<FacilityData>(); },
        [](const SaveJsonReader& element, std::shared_ptr<FacilityData>& data) {
            data->Read(element);
        });
}

}  // namespace game
