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

    // Keeps the whole save as settings.db.before-start-over-<N>.json in
    // `folder` (an empty save has nothing to keep), then deletes every key but
    // the player's own settings (sound, volume, frame rate) and writes that
    // out. The backup's path (empty when there was nothing to keep), or false
    // with `error`; when the backup cannot be written the save is untouched.
    static bool StartOver(engine::ISettingsStore& store, const std::filesystem::path& folder,
                          std::filesystem::path& backup, std::string& error);

    // Whether a stored value reads back: a record as its type, any other key
    // as it is. The save store backs up only a save that passes it throughout.
    static bool RecordParses(const std::string& key, const engine::SettingValue& value);
};

}  // namespace game
