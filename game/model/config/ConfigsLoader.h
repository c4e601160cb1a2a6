#pragma once

#include "game/model/config/Configs.h"

#include <filesystem>
#include <string>

namespace game {

// Reads the configuration records from a folder of JSON files.
//
// Every *.json file directly in the folder is read, in file-name order; other files are
// ignored. A file holds one record and names its type first: {"type": "MapsConfig", ...},
// the record's members beside it. Each record type must be given exactly once. A malformed
// file, an unknown member, a wrong type or a value the game cannot work with (an empty formula
// list, a map missing from MapsConfig.Maps, a facility listed twice, ...) is an error that names
// the file and the field, for example
//   Configs/MapsConfig.json: Maps[1].Facilities[0].Facility: unknown eFacility "Foo"
class ConfigsLoader {
public:
    // Fills `out` and returns true when the whole folder reads; otherwise leaves `out` as it was,
    // sets `error` and returns false. Never throws on bad data.
    static bool Load(const std::filesystem::path& folder, Configs& out, std::string& error);
};

}  // namespace game
