#include "engine/store/detail/SettingsDatabaseFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Waiting this long for another process's lock is fine before play starts.
constexpr int kOpenBusyTimeoutMs = 1000;
const char* const kSideFiles[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Only a file SQLite cannot read as a database is damaged; a lock, missing
// permission or I/O error says nothing about the file and must not move it.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SettingsDatabaseFile::SettingsDatabaseFile(fs::path directory)
    : _directory(std::move(directory)),
      _database(_directory / "settings.db"),
      _backup(_directory / "settings.db.bak") {}

SqlitePtr SettingsDatabaseFile::Open(std::string& error) const {
    if (!EnsureDirectory(error)) return nullptr;
    if (!Exists(_database)) {
        Log::Info("creating settings database ", _database);
        return OpenForUse(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    }

    Checked existing = OpenExisting();
    if (existing.health == Health::Good) {
        WriteBackup(existing.db.get());
        existing.db.reset();
        return OpenForUse(SQLITE_OPEN_READWRITE, error);
    }
    if (existing.health == Health::Unavailable) {
        error = "cannot open " + _database.string() + ": " + existing.detail;
        return nullptr;
    }

    existing.db.reset();
    fs::path moved;
    if (!MoveAside(moved, error)) {
        error = _database.string() + " is damaged (" + existing.detail + ") and " + error;
        return nullptr;
    }
    Log::Warning("settings database ", _database, " is damaged (", existing.detail,
                 "); moved it to ", moved);

    if (RestoreBackup()) {
        Checked restored = OpenExisting();
        if (restored.health == Health::Good) {
            Log::Warning("restored settings from the backup ", _backup,
                         " made when the game last started");
            restored.db.reset();
            return OpenForUse(SQLITE_OPEN_READWRITE, error);
        }
        restored.db.reset();
        if (!MoveAside(moved, error)) return nullptr;
        Log::Warning("the backup ", _backup, " is not usable either (", restored.detail,
                     "); moved its copy to ", moved);
    }
    Log::Warning("no usable settings backup; starting with empty settings in ", _database);
    return OpenForUse(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

bool SettingsDatabaseFile::EnsureDirectory(std::string& error) const {
    fs::path partial;
    for (const fs::path& part : _directory) {
        partial /= part;
        std::error_code ec;
        fs::file_status status = fs::status(partial, ec);
        if (fs::is_directory(status)) continue;
        if (status.type() != fs::file_type::not_found) {
            error = partial.string() + " is not a directory";
            return false;
        }
        // The save and the analytics queue are the player's own: owner-only,
        // whatever the umask says.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
        ::chmod(partial.c_str(), 0700);
    }
    return true;
}

SettingsDatabaseFile::Checked SettingsDatabaseFile::OpenExisting() const {
    Checked result;
    sqlite3* raw = nullptr;
    // Read-only, so the check cannot change what it looks at: a writable
    // connection would delete an unreadable journal when it closes.
    int rc = sqlite3_open_v2(_database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    result.db.reset(raw);
    if (rc != SQLITE_OK) {
        result.health = IsDamage(rc) ? Health::Damaged : Health::Unavailable;
        result.detail = SqliteErrorText(raw);
        return result;
    }
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);

    // SQLite opens lazily: a file of garbage bytes only fails here.
    std::string error;
    SqliteStatementPtr check = SqlitePrepare(raw, "PRAGMA integrity_check", error);
    if (!check) {
        result.health = IsDamage(sqlite3_errcode(raw)) ? Health::Damaged : Health::Unavailable;
        result.detail = error;
        return result;
    }
    std::string firstLine;
    int lines = 0;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        if (lines++ == 0) {
            const unsigned char* text = sqlite3_column_text(check.get(), 0);
            firstLine = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (rc != SQLITE_DONE) {
        result.health = IsDamage(rc) ? Health::Damaged : Health::Unavailable;
        result.detail = SqliteErrorText(raw);
        return result;
    }
    check.reset();
    if (lines != 1 || firstLine != "ok") {
        result.health = Health::Damaged;
        result.detail = "integrity check: " + firstLine;
        return result;
    }

    // A sound database whose settings table is not ours cannot be used either.
    SqliteStatementPtr lookup = SqlitePrepare(
        raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
        error);
    bool hasTable = lookup && sqlite3_step(lookup.get()) == SQLITE_ROW &&
                    sqlite3_column_int(lookup.get(), 0) > 0;
    lookup.reset();
    if (hasTable && !SqlitePrepare(raw, "SELECT key, type, value FROM settings LIMIT 0", error)) {
        int code = sqlite3_errcode(raw);
        result.health =
            (code == SQLITE_ERROR || IsDamage(code)) ? Health::Damaged : Health::Unavailable;
        result.detail = "unexpected settings table: " + error;
        return result;
    }
    result.health = Health::Good;
    return result;
}

bool SettingsDatabaseFile::MoveAside(fs::path& moved, std::string& error) const {
    fs::path target;
    for (int n = 1;; ++n) {
        target = WithSuffix(_database, ".corrupt-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
        if (!taken) break;
    }
    // The journal goes with its database: left behind, it would be replayed
    // into whatever file takes the name next.
    for (const char* side : kSideFiles) {
        fs::path from = WithSuffix(_database, side);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(_database, target, ec);
    if (ec) {
        error = "cannot move damaged " + _database.string() + " aside: " + ec.message();
        return false;
    }
    moved = target;
    return true;
}

void SettingsDatabaseFile::WriteBackup(sqlite3* source) const {
    // Written beside and renamed over, so a crash mid-copy keeps the old backup;
    // named per process, so two starting at once do not write into one file.
    fs::path temporary = WithSuffix(_backup, ".tmp-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::remove(WithSuffix(temporary, "-journal"), ec);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    SqlitePtr target(raw);
    if (rc != SQLITE_OK) {
        Log::Warning("cannot back up settings to ", temporary, ": ", SqliteErrorText(raw));
        return;
    }
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
    if (!backup) {
        Log::Warning("cannot back up settings: ", SqliteErrorText(raw));
        return;
    }
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        Log::Warning("settings backup failed: ", SqliteErrorText(raw));
        target.reset();
        fs::remove(temporary, ec);
        return;
    }
    target.reset();
    fs::rename(temporary, _backup, ec);
    if (ec) Log::Warning("cannot replace ", _backup, ": ", ec.message());
}

bool SettingsDatabaseFile::RestoreBackup() const {
    if (!Exists(_backup)) return false;
    std::error_code ec;
    fs::copy_file(_backup, _database, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Warning("cannot restore the settings backup ", _backup, ": ", ec.message());
        return false;
    }
    return true;
}

SqlitePtr SettingsDatabaseFile::OpenForUse(int flags, std::string& error) const {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(_database.c_str(), &raw, flags, nullptr);
    SqlitePtr db(raw);
    if (rc != SQLITE_OK) {
        error = "cannot open " + _database.string() + ": " + SqliteErrorText(raw);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    return db;
}

}  // namespace engine
