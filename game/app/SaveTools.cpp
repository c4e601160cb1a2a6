/*
 * Moves the whole save between the settings store and JSON text: printing it, exporting it,
 * importing it and clearing it for a new game. Import and StartOver change the store, and both can
 * first write the old contents to a numbered backup, giving up before any change if that fails.
 * Import also checks the entire file beforehand. ValidateEntry is the shared judge of a single
 * key, used with configs for imports and without them by RecordParses; an empty Problem means the
 * value is good.
 */
#include "game/app/SaveTools.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsExport.h"
#include "engine/store/SettingsStore.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/ConsentCheckCommand.h"
#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/PlayerSettings.h"
#include "game/model/ProgressionModelSave.h"
#include "game/model/SaveRecordCheck.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace game {

namespace {

using Problem = std::optional<std::string>;

// The records a whole save holds; a file without one of them is a partial save.
constexpr std::string_view kRecordKeys[] = {
    MapsModelSave::Key,    PlayerParametersModelSave::Key, ProgressionModelSave::Key,
    StorageModelSave::Key, TutorialModelSave::Key,
};

// Dump, Export and the backups all use this text, so they share one format.
std::string Text(const engine::ISettingsStore& store) {
    // Stored texts that are not valid UTF-8 must not stop the dump.
    return engine::DumpAll(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

// With no configs only the record's type is checked, not its ranges.
template <class T>
Problem CheckRecord(const nlohmann::json& value, const Configs* configs) {
    // A record is JSON text kept inside a JSON string, so it is parsed a second time here; a
    // nested object in its place is refused.
    if (!value.is_string()) return std::string("expected the record's JSON text");
    // The last argument turns exceptions off: bad text gives a discarded value, tested next,
    // instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    T record;
    std::string error;
    if (!record.Deserialize(doc, error)) return error;
    if (!configs) return std::nullopt;
    return SaveRecordCheck::Check(record, *configs);
}

// Play time is read back only as a float; an integer would be stored as one and lost.
Problem CheckPlayTime(const nlohmann::json& value) {
    // The way the number is written counts: 12.0 passes and 12 is refused.
    if (!value.is_number_float()) return std::string("expected seconds as a number with a point");
    const double seconds = value.get<double>();
    // The finite test matters for values taken straight from a store, where a double can be
    // infinite or not a number.
    if (std::isfinite(seconds) && seconds >= 0 && seconds <= SaveRecordCheck::MaxAmount)
        return std::nullopt;
    return value.dump() + " is outside 0.." + nlohmann::json(SaveRecordCheck::MaxAmount).dump();
}

Problem CheckConsent(const nlohmann::json& value) {
    // The integer test comes first and refuses true and 1.0, which are not JSON integers.
    if (value.is_number_integer() && (value == 0 || value == 1)) return std::nullopt;
    return "expected 0 or 1, not " + value.dump();
}

// Every saved record must read back as its type with values in range; the
// game's own plain values must hold what the game writes there; other keys
// are plain values.
Problem ValidateEntry(const std::string& key, const nlohmann::json& value, const Configs* configs) {
    if (key == MapsModelSave::Key) return CheckRecord<MapsModelSave>(value, configs);
    if (key == PlayerParametersModelSave::Key)
        return CheckRecord<PlayerParametersModelSave>(value, configs);
    if (key == ProgressionModelSave::Key) return CheckRecord<ProgressionModelSave>(value, configs);
    if (key == StorageModelSave::Key) return CheckRecord<StorageModelSave>(value, configs);
    if (key == TutorialModelSave::Key) return CheckRecord<TutorialModelSave>(value, configs);
    if (key == AnalyticsManager::_gameTimeKey) return CheckPlayTime(value);
    if (key == ConsentCheckCommand::ConsentKey) return CheckConsent(value);
    // An unknown key is accepted whatever its value, so a key that needs checking must get its own
    // line above.
    return std::nullopt;
}

// The records the file does not hold, comma separated; empty when it holds all.
std::string MissingRecords(const nlohmann::json& save) {
    std::string missing;
    for (std::string_view key : kRecordKeys) {
        if (save.contains(key)) continue;
        if (!missing.empty()) missing += ", ";
        missing += key;
    }
    return missing;
}

// Writes `text` to the first settings.db.before-<what>-<N>.json that does not
// exist yet, owner-only, never replacing an earlier one. The path, or empty
// with `error`.
std::filesystem::path WriteBackup(const std::filesystem::path& folder, const std::string& text,
                                  std::string& error, std::string_view what = "import") {
    // Numbering starts at 1 and goes up past names already taken: with -1 and -2 present, the new
    // backup is -3.
    for (int n = 1; n < 100000; ++n) {
        std::filesystem::path path = folder / ("settings.db.before-" + std::string(what) + "-" +
                                               std::to_string(n) + ".json");
        // O_EXCL makes the check for an existing file and its creation a single step, so a file
        // that appears in between is not overwritten; EEXIST just moves on to the next number.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = "cannot create " + path.string() + ": " + std::strerror(errno);
            return {};
        }
        size_t written = 0;
        // write may take only part of the text, so the loop goes on from the bytes already written
        // and retries when a signal interrupts it.
        while (written < text.size()) {
            const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            written += static_cast<size_t>(got);
        }
        // A backup counts as made only once all its bytes are written and fsync has succeeded,
        // because the caller goes on to change the save it copies.
        const bool synced = written == text.size() && ::fsync(fd) == 0;
        // Kept before close, which may itself change errno.
        const int saved = errno;
        ::close(fd);
        if (!synced) {
            error = "cannot write " + path.string() + ": " + std::strerror(saved);
            std::error_code ec;
            // Removes the incomplete file so that it cannot be mistaken for a usable backup.
            std::filesystem::remove(path, ec);
            return {};
        }
        return path;
    }
    error = "too many earlier backups in " + folder.string();
    return {};
}

}  // namespace

bool SaveTools::StartOver(engine::ISettingsStore& store, const std::filesystem::path& folder,
                          std::filesystem::path& backup, std::string& error) {
    // An empty path on success tells the caller that there was nothing to back up.
    backup.clear();
    if (!store.Keys().empty()) {
        backup = WriteBackup(folder, Text(store), error, "start-over");
        // Returning here leaves the store untouched: no key is deleted until its copy is on disk.
        if (backup.empty()) return false;
    }
    // The player's comfort settings are not the game's progress.
    constexpr std::string_view kept[] = {PlayerSettings::SoundKey, PlayerSettings::VolumeKey,
                                         PlayerSettings::FrameRateKey};
    for (const std::string& key : store.Keys()) {
        if (std::find(std::begin(kept), std::end(kept), key) == std::end(kept))
            store.DeleteKey(key);
    }
    // The keys are already deleted from the store at this point; if the flush fails, `backup`
    // still names the copy made above.
    if (!store.Flush()) {
        error = "the fresh save could not be written: " + store.LastCommitError();
        return false;
    }
    return true;
}

bool SaveTools::RecordParses(const std::string& key, const engine::SettingValue& value) {
    nlohmann::json entry;
    // Turns whichever type the setting holds into the matching JSON value, so stored values pass
    // through the same checks as imported ones.
    std::visit([&](const auto& v) { entry = v; }, value);
    // Null configs limit the records to a type check, though play time and consent are still
    // checked for range. No problem found means true.
    return !ValidateEntry(key, entry, nullptr);
}

int SaveTools::Dump(const engine::ISettingsStore& store, std::FILE* out) {
    std::string text = Text(store);
    std::fwrite(text.data(), 1, text.size(), out);
    return 0;
}

int SaveTools::Export(const engine::ISettingsStore& store, const std::string& file) {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o << Text(store);
    if (!o.good()) {
        engine::Log::Error("cannot write ", file);
        return 1;
    }
    return 0;
}

int SaveTools::Import(engine::ISettingsStore& store, const std::string& file,
                      const Configs& configs, const ImportOptions& options) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("cannot read ", file);
        return 1;
    }
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(s.str());
    } catch (const std::exception& e) {
        engine::Log::Error(file, " is not valid JSON: ", e.what());
        return 1;
    }
    // The same check serves the test run below and the import itself.
    auto validator = [&configs](const std::string& key, const nlohmann::json& value) {
        return ValidateEntry(key, value, &configs);
    };
    std::string error;
    // Checks the whole file before the backup and the import, so one bad entry refuses it all with
    // the store unchanged.
    if (!engine::CheckAll(j, validator, error)) {
        engine::Log::Error("save not restored: ", error);
        return 1;
    }
    // Needed for partial imports above all: they skip the missing-records test, so an empty file
    // would otherwise count as restored.
    if (j.empty()) {
        engine::Log::Error("save not restored: ", file, " holds no records");
        return 1;
    }
    const std::string missing = MissingRecords(j);
    // A full import replaces the save, so a file without, say, the storage record would wipe it;
    // that is refused unless a partial import was asked for.
    if (!missing.empty() && !options.Partial) {
        engine::Log::Error("save not restored: ", file, " lacks ", missing,
                           "; restoring it would delete them (--partial restores only the "
                           "records it holds and keeps the others)");
        return 1;
    }

    // An empty folder setting means no backup is made, and an empty store has nothing worth
    // keeping.
    if (!options.BackupFolder.empty() && !store.Keys().empty()) {
        std::filesystem::path backup = WriteBackup(options.BackupFolder, Text(store), error);
        if (backup.empty()) {
            engine::Log::Error("save not restored: the current save could not be kept: ", error);
            return 1;
        }
        engine::Log::Info("the save before the import is kept in ", backup.string());
    }

    // Merge leaves keys that the file lacks as they are; Replace removes them, which is why the
    // missing records were checked above.
    const auto mode =
        options.Partial ? engine::SettingsImportMode::Merge : engine::SettingsImportMode::Replace;
    if (!engine::ImportAll(store, j, validator, error, mode)) {
        engine::Log::Error("save not restored: ", error);
        return 1;
    }
    engine::Log::Info("save restored from ", file);
    return 0;
}

}  // namespace game
