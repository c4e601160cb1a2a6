#pragma once

#include "engine/core/Fwd.h"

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
};

}  // namespace game
