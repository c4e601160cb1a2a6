#pragma once

#include "engine/core/Fwd.h"
#include "engine/store/SettingsStore.h"
#include "game/model/config/Configs.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace game {

// The save on the command line: print it, back it up, restore it. Restoring
// checks every record against its type and its ranges before writing any,
// keeps the current save beside it first, and writes all or nothing.
class SaveTools {
public:
    struct ImportOptions {
        // Restore only the records the file holds and keep the others; without
        // it a file that lacks any record is refused.
        bool Partial = false;
        // Where the current save is kept before the import, as
        // settings.db.before-import-<N>.json; empty: not kept. An empty save
        // has nothing to keep.
        std::filesystem::path BackupFolder;
    };

    static int Dump(const engine::ISettingsStore& store, std::FILE* out);
    static int Export(const engine::ISettingsStore& store, const std::string& file);
    static int Import(engine::ISettingsStore& store, const std::string& file,
                      const Configs& configs, const ImportOptions& options);

    // Whether a stored value reads back: a record as its type, any other key
    // as it is. The save store backs up only a save that passes it throughout.
    static bool RecordParses(const std::string& key, const engine::SettingValue& value);
};

}  // namespace game
