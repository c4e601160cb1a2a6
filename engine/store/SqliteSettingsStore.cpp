#include "engine/store/SqliteSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/detail/BackupRefresher.h"
#include "engine/store/detail/SettingsDatabaseFile.h"
#include "engine/store/detail/SettingsSchema.h"
#include "engine/store/detail/SqliteHandles.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>

namespace engine {
namespace {

using namespace settings_schema;

int BindValue(sqlite3_stmt* statement, const SettingValue& value) {
    sqlite3_bind_text(statement, 2, kTypeTags[value.index()], -1, SQLITE_STATIC);
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        return sqlite3_bind_int64(statement, 3, *number);
    }
    return sqlite3_bind_double(statement, 3, std::get<double>(value));
}

namespace fs = std::filesystem;

// A path as the path part of a file: URI; every byte but the plain ones escaped.
std::string UriPath(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// Runs a prepared statement once and makes it ready for the next use.
int StepOnce(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

}  // namespace

struct SqliteSettingsStore::Impl {
    SqlitePtr db;
    SqliteStatementPtr upsert;
    SqliteStatementPtr remove;
    SqliteStatementPtr bumpCommits;
    bool configured = false;
    int flushWaitMs = 1000;
    int backupRefreshCommits = kDefaultBackupRefreshCommits;
    int commitsSinceBackup = 0;
    // A refresh is due but was held back, the one before being too recent.
    bool refreshOwed = false;
    std::chrono::steady_clock::time_point lastRefresh;
    // Whether this run's open already started a backup generation.
    bool generationStarted = false;
    // Made at the first refresh; stopped (after its last one) when the store closes.
    std::unique_ptr<BackupRefresher> refresher;

    // Where the database lives, for opening it again after it could not be.
    std::filesystem::path directory;
    SettingsRecordCheck check;
    bool loaded = false;
    // Memory holds values the database may lack (they came from a backup, or
    // the database could not be opened): the first write puts all of them.
    bool writeAll = false;
    bool reopenAtNextWrite = false;
    int64_t writesWithoutDatabase = 0;
    std::string openError;  // why the latest try to open again failed

    bool Configure(std::string& error);
    // Opens the database again when it is due; false with `error` while it cannot be.
    bool Reopen(std::string& error);
    void Drop();
    bool Load(SettingsMap& out, std::string& error);
    bool Write(const SettingsChanges& changes, std::string& error);
};

// Safe to repeat: a commit that finds the store unprepared (the disk was full
// at start, say) tries again.
bool SqliteSettingsStore::Impl::Configure(std::string& error) {
    SqliteStatementPtr journal = SqlitePrepare(db.get(), "PRAGMA journal_mode = WAL", error);
    if (!journal) return false;
    int rc = sqlite3_step(journal.get());
    std::string mode = rc == SQLITE_ROW ? ColumnBytes(journal.get(), 0) : std::string();
    journal.reset();
    if (rc != SQLITE_ROW) {
        error = SqliteErrorText(db.get());
        return false;
    }
    if (mode != "wal") Log::Warning("settings database runs in journal mode ", mode, ", not WAL");
    if (SqliteExec(db.get(), "PRAGMA synchronous = NORMAL", error) != SQLITE_OK) return false;
    if (SqliteExec(db.get(), kCreateTable, error) != SQLITE_OK) return false;
    if (SqliteExec(db.get(), kCreateMeta, error) != SQLITE_OK) return false;
    upsert = SqlitePrepare(db.get(), kUpsert, error);
    remove = SqlitePrepare(db.get(), kDelete, error);
    bumpCommits = SqlitePrepare(db.get(), kBumpCommits, error);
    configured = upsert && remove && bumpCommits;
    return configured;
}

// Each try runs the whole keeping of the file (checks, recovery), so a frame
// loop that fails every frame does not repeat it every frame. Memory is what
// the player has been playing since, so once the database reads again all of
// it is written there.
constexpr int64_t kWritesBetweenReopens = 60;

bool SqliteSettingsStore::Impl::Reopen(std::string& error) {
    if (directory.empty()) {
        error = "the settings database is not open";
        return false;
    }
    bool due = reopenAtNextWrite || writesWithoutDatabase % kWritesBetweenReopens == 0;
    ++writesWithoutDatabase;
    reopenAtNextWrite = false;
    if (due) {
        openError.clear();
        SettingsDatabaseFile file(directory, check);
        db = file.Open(openError);
        generationStarted = generationStarted || file.WroteGeneration();
    }
    if (!db) {
        error = openError.empty() ? "the settings database cannot be opened" : openError;
        return false;
    }
    // Prepared before reading, so a database made just now has its table.
    std::string configureError;
    bool ready = Configure(configureError);
    SettingsMap stored;
    std::string loadError;
    if (!Load(stored, loadError)) {
        Drop();
        openError = "cannot read settings: " + loadError;
        error = openError;
        return false;
    }
    if (!loaded && !stored.empty()) {
        // This run started from nothing; its values must not replace a save it never saw.
        Log::Error(
            "the settings database reads again but this run did not start from it; "
            "leaving it as it is and not saving this run");
        Drop();
        directory.clear();
        error = "the settings database holds a save this run did not start from";
        return false;
    }
    Log::Info("the settings database can be opened again");
    writesWithoutDatabase = 0;
    writeAll = true;
    if (!ready) {
        Log::Error("settings database not ready (", configureError, "); retrying when saving");
    }
    sqlite3_busy_timeout(db.get(), 0);
    return true;
}

void SqliteSettingsStore::Impl::Drop() {
    upsert.reset();
    remove.reset();
    bumpCommits.reset();
    db.reset();
    configured = false;
}

bool SqliteSettingsStore::Impl::Load(SettingsMap& out, std::string& error) {
    SqliteStatementPtr select = SqlitePrepare(db.get(), kSelectAll, error);
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnBytes(select.get(), 0);
        std::string tag = ColumnBytes(select.get(), 1);
        SettingValue value;
        if (!ReadValue(select.get(), tag, value)) {
            // Left in the file untouched; only a later Set of the key replaces it.
            Log::Warning("ignoring stored setting \"", key, "\" of unknown type \"", tag, "\"");
            continue;
        }
        out.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        error = SqliteErrorText(db.get());
        return false;
    }
    return true;
}

bool SqliteSettingsStore::Impl::Write(const SettingsChanges& changes, std::string& error) {
    if (!db) {
        error = "the settings database is not open";
        return false;
    }
    if (!configured && !Configure(error)) return false;
    if (SqliteExec(db.get(), "BEGIN IMMEDIATE", error) != SQLITE_OK) return false;
    auto fail = [&](sqlite3_stmt* statement) {
        error = SqliteErrorText(db.get());
        sqlite3_reset(statement);
        std::string ignored;
        SqliteExec(db.get(), "ROLLBACK", ignored);
        return false;
    };
    for (const auto& [key, change] : changes) {
        sqlite3_stmt* statement = change ? upsert.get() : remove.get();
        int rc =
            sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && change) rc = BindValue(statement, *change);
        if (rc == SQLITE_OK) rc = StepOnce(statement);
        if (rc != SQLITE_DONE) return fail(statement);
    }
    // In the same transaction, so the counter always says how recent the records are.
    if (StepOnce(bumpCommits.get()) != SQLITE_DONE) return fail(bumpCommits.get());
    if (SqliteExec(db.get(), "COMMIT", error) != SQLITE_OK) {
        // A busy COMMIT leaves the transaction open; end it so the next frame starts clean.
        std::string ignored;
        if (!sqlite3_get_autocommit(db.get())) SqliteExec(db.get(), "ROLLBACK", ignored);
        return false;
    }
    return true;
}

SqliteSettingsStore::SqliteSettingsStore() : _impl(std::make_unique<Impl>()) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    Close();
}

bool SqliteSettingsStore::Open(const std::filesystem::path& directory,
                               const SettingsRecordCheck& check) {
    Close();
    _impl->directory = directory;
    _impl->check = check;
    _impl->loaded = false;
    _impl->writeAll = false;
    _impl->reopenAtNextWrite = false;
    _impl->writesWithoutDatabase = 0;
    _impl->commitsSinceBackup = 0;
    _impl->refreshOwed = false;
    std::string error;
    SettingsDatabaseFile file(directory, check);
    _impl->db = file.Open(error);
    _impl->generationStarted = file.WroteGeneration();
    if (_impl->db) {
        bool ready = _impl->Configure(error);
        if (!ready) {
            Log::Error("settings database not ready (", error, "); retrying when saving");
            ReportUnwritable(error);
        }
        SettingsMap stored;
        if (_impl->Load(stored, error)) {
            ReplaceStoredValues(std::move(stored));
            _impl->loaded = true;
            sqlite3_busy_timeout(_impl->db.get(), 0);
            return ready;
        }
        // Writing on top of records we could not read would replace them with
        // fresh ones; keep the file as it is.
        Log::Error("cannot read settings (", error, ")");
        _impl->Drop();
    } else {
        Log::Error("cannot open the settings database: ", error);
    }
    ReportUnwritable(error);
    if (!LoadReadOnly()) {
        Log::Error("no settings could be read; this run starts empty and keeps trying to save");
    }
    // Whatever was read, the database must receive every value once it opens.
    _impl->writeAll = true;
    return false;
}

bool SqliteSettingsStore::LoadFrom(const std::filesystem::path& file, bool immutable,
                                   SettingsMap& out) {
    std::string name = file.string();
    int flags = SQLITE_OPEN_READONLY;
    if (immutable) {
        name = "file:" + UriPath(name) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    _impl->db.reset(raw);
    std::string error;
    bool read = rc == SQLITE_OK && _impl->Load(out, error);
    _impl->db.reset();
    return read;
}

bool SqliteSettingsStore::LoadReadOnly() {
    SettingsDatabaseFile file(_impl->directory, _impl->check);
    std::vector<std::filesystem::path> sources = {file.DatabasePath()};
    for (int generation = 0; generation < SettingsDatabaseFile::kBackupGenerations; ++generation)
        sources.push_back(file.BackupPath(generation));
    for (const std::filesystem::path& source : sources) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source, ec)) continue;
        SettingsMap stored;
        bool read = LoadFrom(source, false, stored);
        // A folder that cannot be written has no room for the shared-memory
        // file a write-ahead log needs even to read. With no log left beside
        // it (a clean quit folds it in) the file alone is the whole save.
        if (!read) {
            const fs::path log = source.string() + "-wal";
            std::error_code ec;
            const bool noLog = fs::symlink_status(log, ec).type() == fs::file_type::not_found ||
                               (fs::is_regular_file(log, ec) && fs::file_size(log, ec) == 0);
            if (noLog) read = LoadFrom(source, true, stored);
        }
        if (!read) continue;
        ReplaceStoredValues(std::move(stored));
        _impl->loaded = true;
        Log::Warning("loaded settings read-only from ", source,
                     "; progress is not saved until the database can be written again");
        return true;
    }
    return false;
}

bool SqliteSettingsStore::Loaded() const {
    return _impl->loaded;
}

void SqliteSettingsStore::Close() {
    // A store running without its database still tries once to put what is pending.
    if (!_impl->db && (_impl->directory.empty() || !HasPendingChanges())) {
        _impl->refresher.reset();
        return;
    }
    Flush();
    if (_impl->refreshOwed && _impl->db) RequestBackup();
    _impl->refresher.reset();
    _impl->Drop();
    _impl->directory.clear();
}

bool SqliteSettingsStore::IsOpen() const {
    return _impl->db != nullptr;
}

bool SqliteSettingsStore::Flush() {
    _impl->reopenAtNextWrite = !_impl->db;
    sqlite3* db = _impl->db.get();
    if (db) sqlite3_busy_timeout(db, _impl->flushWaitMs);
    bool flushed = ABufferedSettingsStore::Flush();
    // The frame loop retries next frame instead of stalling on a lock.
    if (_impl->db) sqlite3_busy_timeout(_impl->db.get(), 0);
    _impl->reopenAtNextWrite = false;
    return flushed;
}

void SqliteSettingsStore::SetFlushWaitMilliseconds(int milliseconds) {
    _impl->flushWaitMs = milliseconds;
}

void SqliteSettingsStore::WaitForBackup() {
    if (_impl->refreshOwed) RequestBackup();
    if (_impl->refresher) _impl->refresher->Wait();
}

void SqliteSettingsStore::RequestBackup() {
    _impl->commitsSinceBackup = 0;
    _impl->refreshOwed = false;
    _impl->lastRefresh = std::chrono::steady_clock::now();
    if (!_impl->refresher)
        _impl->refresher = std::make_unique<BackupRefresher>(_impl->directory, _impl->check,
                                                             _impl->generationStarted);
    _impl->refresher->Request();
}

void SqliteSettingsStore::SetBackupRefreshCommits(int commits) {
    _impl->backupRefreshCommits = commits;
}

bool SqliteSettingsStore::WriteChanges(const SettingsChanges& changes, std::string& error) {
    if (!_impl->db && !_impl->Reopen(error)) return false;
    if (!_impl->writeAll) {
        if (!_impl->Write(changes, error)) return false;
    } else {
        // The deletions pending, and every value memory holds.
        SettingsChanges all = changes;
        for (const std::string& key : Keys()) all.insert_or_assign(key, *Find(key));
        if (!_impl->Write(all, error)) return false;
        _impl->writeAll = false;
    }
    // Damage to the database itself then costs no more than the commits since.
    if (_impl->backupRefreshCommits > 0 &&
        ++_impl->commitsSinceBackup >= _impl->backupRefreshCommits) {
        // A game played faster than the clock (headless) commits every few
        // frames; a refresh takes milliseconds, so they would run back to back
        // beside every commit. At play speed commits are a second apart anyway.
        if (std::chrono::steady_clock::now() - _impl->lastRefresh >= kMinBackupRefreshInterval)
            RequestBackup();
        else
            _impl->refreshOwed = true;
    }
    return true;
}

}  // namespace engine
