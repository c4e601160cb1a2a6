#include "engine/store/SqliteSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/store/detail/SettingsDatabaseFile.h"
#include "engine/store/detail/SettingsSchema.h"
#include "engine/store/detail/SqliteHandles.h"

#include <sqlite3.h>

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

    bool Configure(std::string& error);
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
    std::string error;
    _impl->db = SettingsDatabaseFile(directory, check).Open(error);
    if (!_impl->db) {
        Log::Error("settings will not be saved: ", error);
        return false;
    }
    bool ready = _impl->Configure(error);
    if (!ready) Log::Error("settings database not ready (", error, "); retrying when saving");

    SettingsMap stored;
    if (!_impl->Load(stored, error)) {
        // Writing on top of records we could not read would replace them with
        // fresh ones; keep the file as it is and run from memory.
        Log::Error("cannot read settings (", error, "); this run will not be saved");
        _impl->upsert.reset();
        _impl->remove.reset();
        _impl->bumpCommits.reset();
        _impl->db.reset();
        _impl->configured = false;
        return false;
    }
    ReplaceStoredValues(std::move(stored));
    sqlite3_busy_timeout(_impl->db.get(), 0);
    return ready;
}

void SqliteSettingsStore::Close() {
    if (!_impl->db) return;
    Flush();
    _impl->upsert.reset();
    _impl->remove.reset();
    _impl->bumpCommits.reset();
    _impl->db.reset();
    _impl->configured = false;
}

bool SqliteSettingsStore::IsOpen() const {
    return _impl->db != nullptr;
}

bool SqliteSettingsStore::Flush() {
    sqlite3* db = _impl->db.get();
    if (db) sqlite3_busy_timeout(db, _impl->flushWaitMs);
    bool flushed = ABufferedSettingsStore::Flush();
    // The frame loop retries next frame instead of stalling on a lock.
    if (db) sqlite3_busy_timeout(db, 0);
    return flushed;
}

void SqliteSettingsStore::SetFlushWaitMilliseconds(int milliseconds) {
    _impl->flushWaitMs = milliseconds;
}

bool SqliteSettingsStore::WriteChanges(const SettingsChanges& changes, std::string& error) {
    return _impl->Write(changes, error);
}

}  // namespace engine
