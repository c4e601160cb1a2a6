#include "engine/store/detail/SettingsDatabaseFile.h"

#include "engine/core/Log.h"
#include "engine/store/detail/SettingsSchema.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// Owner-only, whatever the umask says. Failures are left to the open that follows.
void MakePrivate(const fs::path& path) {
    ::chmod(path.c_str(), 0600);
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

SettingsDatabaseFile::SettingsDatabaseFile(fs::path directory, SettingsRecordCheck check)
    : _directory(std::move(directory)),
      _database(_directory / "settings.db"),
      _check(std::move(check)) {}

fs::path SettingsDatabaseFile::BackupPath(int generation) const {
    std::string suffix = ".bak";
    if (generation > 0) suffix += "-" + std::to_string(generation);
    return WithSuffix(_database, suffix);
}

SqlitePtr SettingsDatabaseFile::Open(std::string& error) {
    _wroteGeneration = false;
    if (!EnsureDirectory(error)) return nullptr;
    if (!Exists(_database)) {
        // Gone with backups beside it (taken away while it could not be
        // written, say): the save is lost, not new.
        if (!Backups().empty()) {
            Log::Warning("settings database ", _database, " is missing");
            SqlitePtr restored = RestoreAnyBackup(error);
            if (restored || !error.empty()) return restored;
        }
        Log::Info("creating settings database ", _database);
        return CreateFresh(error);
    }

    Checked existing = Check(_database);
    if (existing.health == Health::Unavailable) {
        error = "cannot open " + _database.string() + ": " + existing.detail;
        return nullptr;
    }
    if (existing.health == Health::Good) {
        std::vector<Backup> backups = Backups();
        int64_t newest = backups.empty() ? -1 : backups.front().commits;
        std::string bad;
        if (!RecordsParse(existing.db.get(), bad)) {
            // Playing on would start that record over and write the new one over
            // the damaged one: a flipped byte must cost no more than other damage.
            existing.db.reset();
            return RecoverUnparsed(bad, error);
        }
        if (existing.commits >= newest) {
            if (existing.commits > newest || existing.commits == 0) {
                // A counter of 0 is a database from before the counter: nothing
                // tells it apart from its backups, so it is backed up as always.
                _wroteGeneration = WriteBackup(existing.db.get(), true);
            }
            existing.db.reset();
            return OpenForUse(SQLITE_OPEN_READWRITE, error);
        }
        // Going back to an older state in silence would hand out progress twice.
        existing.db.reset();
        fs::path moved;
        if (!MoveAside(_database, "older", moved, error)) {
            Log::Error("settings database ", _database, " is older than the backup ",
                       backups.front().path, " (commit ", existing.commits, " of ", newest,
                       ") but ", error, "; using it as it is");
            error.clear();
            return OpenForUse(SQLITE_OPEN_READWRITE, error);
        }
        Log::Warning("settings database ", _database, " is older than the backup ",
                     backups.front().path, " (commit ", existing.commits, " of ", newest,
                     "); moved it to ", moved);
        SqlitePtr restored = RestoreAnyBackup(error);
        if (restored || !error.empty()) return restored;
        // The backups went bad since they were checked: the older state beats none.
        std::error_code ec;
        for (const char* side : kSideFiles) {
            if (Exists(WithSuffix(moved, side))) {
                fs::rename(WithSuffix(moved, side), WithSuffix(_database, side), ec);
            }
        }
        fs::rename(moved, _database, ec);
        if (!ec) {
            Log::Warning("no backup could be restored; went back to ", _database, " as it was");
            return OpenForUse(SQLITE_OPEN_READWRITE, error);
        }
    } else {
        existing.db.reset();
        fs::path moved;
        if (!MoveAside(_database, "corrupt", moved, error)) {
            error = _database.string() + " is damaged (" + existing.detail + ") and " + error;
            return nullptr;
        }
        Log::Warning("settings database ", _database, " is damaged (", existing.detail,
                     "); moved it to ", moved);
    }

    SqlitePtr restored = RestoreAnyBackup(error);
    if (restored || !error.empty()) return restored;
    Log::Warning("no usable settings backup; starting with empty settings in ", _database);
    return CreateFresh(error);
}

SqlitePtr SettingsDatabaseFile::RecoverUnparsed(const std::string& bad, std::string& error) const {
    fs::path moved;
    if (!MoveAside(_database, "corrupt", moved, error)) {
        Log::Error("settings database ", _database, " holds a record that does not parse (", bad,
                   ") but ", error, "; using it as it is");
        error.clear();
        return OpenForUse(SQLITE_OPEN_READWRITE, error);
    }
    Log::Warning("settings database ", _database, " holds a record that does not parse (", bad,
                 "); moved it to ", moved);
    SqlitePtr restored = RestoreAnyBackup(error);
    if (restored || !error.empty()) return restored;
    // No backup reads in full: the other records of the damaged file still beat
    // a new game. A copy goes back, so the damaged file stays aside as it was.
    std::error_code ec;
    for (const char* side : kSideFiles) {
        if (Exists(WithSuffix(moved, side)))
            fs::copy_file(WithSuffix(moved, side), WithSuffix(_database, side),
                          fs::copy_options::overwrite_existing, ec);
    }
    fs::copy_file(moved, _database, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + moved.string() + " back: " + ec.message();
        return nullptr;
    }
    Log::Warning("no backup reads in full; playing on from a copy of ", moved,
                 " without the record that does not parse");
    return OpenForUse(SQLITE_OPEN_READWRITE, error);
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

SettingsDatabaseFile::Checked SettingsDatabaseFile::Check(const fs::path& file) const {
    Checked result;
    sqlite3* raw = nullptr;
    // Read-only, so the check cannot change what it looks at: a writable
    // connection would delete an unreadable journal when it closes.
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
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

    // An empty or cut-off file reads as a sound database with no tables; taking
    // it for a new game would lose the save.
    SqliteStatementPtr lookup = SqlitePrepare(
        raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
        error);
    rc = lookup ? sqlite3_step(lookup.get()) : SQLITE_ERROR;
    bool hasTable = rc == SQLITE_ROW && sqlite3_column_int(lookup.get(), 0) > 0;
    lookup.reset();
    if (rc != SQLITE_ROW) {
        int code = sqlite3_errcode(raw);
        result.health = IsDamage(code) ? Health::Damaged : Health::Unavailable;
        result.detail = SqliteErrorText(raw);
        return result;
    }
    if (!hasTable) {
        result.health = Health::Damaged;
        result.detail = "no settings table";
        return result;
    }
    // A sound database whose settings table is not ours cannot be used either.
    if (!SqlitePrepare(raw, "SELECT key, type, value FROM settings LIMIT 0", error)) {
        int code = sqlite3_errcode(raw);
        result.health =
            (code == SQLITE_ERROR || IsDamage(code)) ? Health::Damaged : Health::Unavailable;
        result.detail = "unexpected settings table: " + error;
        return result;
    }
    result.commits = settings_schema::ReadCommits(raw);
    if (result.commits < 0) {
        result.health = Health::Damaged;
        result.detail = "unreadable commit counter";
        return result;
    }
    result.health = Health::Good;
    return result;
}

bool SettingsDatabaseFile::RecordsParse(sqlite3* db, std::string& detail) const {
    std::string error;
    SqliteStatementPtr select = SqlitePrepare(db, settings_schema::kSelectAll, error);
    if (!select) {
        detail = error;
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = settings_schema::ColumnBytes(select.get(), 0);
        std::string tag = settings_schema::ColumnBytes(select.get(), 1);
        SettingValue value;
        if (!settings_schema::ReadValue(select.get(), tag, value)) {
            detail = "\"" + key + "\" of unknown type \"" + tag + "\"";
            return false;
        }
        if (_check && !_check(key, value)) {
            detail = "\"" + key + "\"";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        detail = SqliteErrorText(db);
        return false;
    }
    return true;
}

std::vector<SettingsDatabaseFile::Backup> SettingsDatabaseFile::Backups() const {
    std::vector<Backup> found;
    for (int generation = 0; generation < kBackupGenerations; ++generation) {
        fs::path path = BackupPath(generation);
        if (!Exists(path)) continue;
        Checked checked = Check(path);
        found.push_back({path, checked.health == Health::Good ? checked.commits : -1});
    }
    // Stable, so among equals the younger generation comes first.
    std::stable_sort(found.begin(), found.end(),
                     [](const Backup& a, const Backup& b) { return a.commits > b.commits; });
    return found;
}

bool SettingsDatabaseFile::MoveAside(const fs::path& file, const std::string& label,
                                     fs::path& moved, std::string& error) const {
    fs::path target;
    for (int n = 1;; ++n) {
        target = WithSuffix(file, "." + label + "-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* side : kSideFiles) taken = taken || Exists(WithSuffix(target, side));
        if (!taken) break;
    }
    // The journal goes with its database: left behind, it would be replayed
    // into whatever file takes the name next.
    for (const char* side : kSideFiles) {
        fs::path from = WithSuffix(file, side);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    moved = target;
    return true;
}

fs::path SettingsDatabaseFile::CopyForBackup(sqlite3* source) const {
    // Written beside and renamed into place, so a crash mid-copy keeps the old
    // backups; named per process, so two starting at once do not write into one file.
    fs::path temporary = WithSuffix(BackupPath(), ".tmp-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::remove(WithSuffix(temporary, "-journal"), ec);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    SqlitePtr target(raw);
    if (rc != SQLITE_OK) {
        Log::Warning("cannot back up settings to ", temporary, ": ", SqliteErrorText(raw));
        return {};
    }
    MakePrivate(temporary);
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source, "main");
    if (!backup) {
        Log::Warning("cannot back up settings: ", SqliteErrorText(raw));
        target.reset();
        fs::remove(temporary, ec);
        return {};
    }
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    std::string error;
    // A copy marked for a write-ahead log would grow one beside it whenever it is read.
    if (rc != SQLITE_DONE || SqliteExec(raw, "PRAGMA journal_mode = DELETE", error) != SQLITE_OK) {
        Log::Warning("settings backup failed: ", SqliteErrorText(raw));
        target.reset();
        fs::remove(temporary, ec);
        return {};
    }
    target.reset();
    return temporary;
}

bool SettingsDatabaseFile::WriteBackup(sqlite3* source, bool newGeneration) const {
    fs::path temporary = CopyForBackup(source);
    if (temporary.empty()) return false;
    std::error_code ec;
    for (int generation = kBackupGenerations - 1; newGeneration && generation > 0; --generation) {
        fs::path older = BackupPath(generation - 1);
        if (!Exists(older)) continue;
        fs::rename(older, BackupPath(generation), ec);
        if (ec) Log::Warning("cannot keep the settings backup ", older, ": ", ec.message());
    }
    fs::rename(temporary, BackupPath(), ec);
    if (ec) {
        Log::Warning("cannot replace ", BackupPath(), ": ", ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool SettingsDatabaseFile::RefreshNewestBackup(sqlite3* db, bool newGeneration) const {
    std::string bad;
    if (!RecordsParse(db, bad)) {
        Log::Warning("not refreshing the settings backup: a record does not parse (", bad, ")");
        return false;
    }
    return WriteBackup(db, newGeneration);
}

void SettingsDatabaseFile::KeepDamagedBackupsAside() const {
    for (int generation = 0; generation < kBackupGenerations; ++generation) {
        fs::path path = BackupPath(generation);
        if (!Exists(path)) continue;
        Checked checked = Check(path);
        std::string bad;
        bool damaged = checked.health == Health::Damaged ||
                       (checked.health == Health::Good && !RecordsParse(checked.db.get(), bad));
        checked.db.reset();
        if (!damaged) continue;
        fs::path moved;
        std::string error;
        if (MoveAside(path, "corrupt", moved, error)) {
            Log::Warning("the settings backup ", path, " is damaged; moved it to ", moved);
        } else {
            Log::Warning("the settings backup ", path, " is damaged and ", error);
        }
    }
    // A copy is named for the process writing it; one whose process is gone
    // was cut off by a crash and will never be finished.
    const std::string prefix = BackupPath().filename().string() + ".tmp-";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(_directory, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string rest = name.substr(prefix.size());
        size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits == 0 || digits > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, digits)));
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
    }
}

bool SettingsDatabaseFile::RestoreFrom(const fs::path& backup) const {
    std::error_code ec;
    fs::copy_file(backup, _database, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Warning("cannot restore the settings backup ", backup, ": ", ec.message());
        return false;
    }
    MakePrivate(_database);
    return true;
}

SqlitePtr SettingsDatabaseFile::RestoreAnyBackup(std::string& error) const {
    for (const Backup& backup : Backups()) {
        if (!RestoreFrom(backup.path)) continue;
        Checked restored = Check(_database);
        std::string bad;
        if (restored.health == Health::Good && !RecordsParse(restored.db.get(), bad)) {
            restored.health = Health::Damaged;
            restored.detail = "a record that does not parse: " + bad;
        }
        if (restored.health == Health::Good) {
            Log::Warning("restored settings from the backup ", backup.path, " (commit ",
                         restored.commits, ")");
            restored.db.reset();
            return OpenForUse(SQLITE_OPEN_READWRITE, error);
        }
        restored.db.reset();
        fs::path moved;
        if (!MoveAside(_database, "corrupt", moved, error)) return nullptr;
        Log::Warning("the backup ", backup.path, " is not usable either (", restored.detail,
                     "); moved its copy to ", moved);
    }
    return nullptr;
}

SqlitePtr SettingsDatabaseFile::CreateFresh(std::string& error) const {
    SqlitePtr db = OpenForUse(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    // A new game starts past every backup, or the next start would take the
    // backup's older game for the newer one.
    std::vector<Backup> backups = Backups();
    int64_t newest = backups.empty() ? 0 : backups.front().commits;
    std::string seedError;
    if (newest > 0 && !settings_schema::SeedCommits(db.get(), newest, seedError)) {
        Log::Warning("cannot start the commit counter of ", _database, ": ", seedError);
    }
    return db;
}

SqlitePtr SettingsDatabaseFile::OpenForUse(int flags, std::string& error) const {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(_database.c_str(), &raw, flags, nullptr);
    SqlitePtr db(raw);
    if (rc != SQLITE_OK) {
        error = "cannot open " + _database.string() + ": " + SqliteErrorText(raw);
        return nullptr;
    }
    // SQLite creates the file at open and gives its journals the file's mode,
    // so making it private before the first write covers them all; saves made
    // by earlier versions are tightened too.
    MakePrivate(_database);
    for (const char* side : kSideFiles) {
        fs::path file = WithSuffix(_database, side);
        if (Exists(file)) MakePrivate(file);
    }
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    return db;
}

}  // namespace engine
