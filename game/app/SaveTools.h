#pragma once

#include "engine/core/Fwd.h"
#include "engine/store/SettingsStore.h"

#include <cstdio>
#include <string>

namespace game {

// The save on the command line: print it, back it up, restore it. Restoring
// checks every record against its type before writing any, and writes all or
// nothing.
class SaveTools {
public:
    static int Dump(const engine::ISettingsStore& store, std::FILE* out);
    static int Export(const engine::ISettingsStore& store, const std::string& file);
    static int Import(engine::ISettingsStore& store, const std::string& file);

    // Whether a stored value reads back: a record as its type, any other key
    // as it is. The save store backs up only a save that passes it throughout.
    static bool RecordParses(const std::string& key, const engine::SettingValue& value);
};

}  // namespace game
