#pragma once

#include "engine/store/SettingsStore.h"
#include "engine/store/detail/SqliteHandles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The settings database file in a data directory, and its keeping before play.
//
// Backups: settings.db.bak is the newest, settings.db.bak-1 and settings.db.bak-2
// the two before it. During play the store refreshes the newest one from what
// it committed (RefreshNewestBackup): the first refresh of a run starts a new
// generation (the others move one down), later ones replace it in place, so it
// follows the game to the last commit while the two older ones keep the states
// at the starts of the two runs before that played. At open a database newer
// than every backup (its commit counter is higher: the run before was stopped
// before its refresh) starts a new generation too. Only a state whose every
// record reads back and passes the record check is written, so a damaged state
// never pushes a good one out; a damaged backup is moved aside as
// settings.db.bak.corrupt-N before anything is written over it.
//
// Recovery: a database that will not open, fails its integrity check, holds
// no settings table or holds a record that does not parse is damaged: it is moved aside as
// settings.db.corrupt-N (never deleted). A sound database whose commit counter is older than a
// backup's (a file put back with a stale journal, say) is moved aside as
// settings.db.older-N. Either way the most recent usable backup takes its
// place (a backup counts only when every record in it parses), or else a fresh
// database; every step is logged. A database with a record that does not parse
// and no backup that reads is played on from a copy, the original kept aside. A missing database
// with backups beside it is restored the same way.
//
// Every file it creates is owner-only (0600); SQLite gives the journal files
// the database's own mode.
class SettingsDatabaseFile {
public:
    static constexpr int kBackupGenerations = 3;

    explicit SettingsDatabaseFile(std::filesystem::path directory, SettingsRecordCheck check = {});

    // Creates the directory owner-only if it is missing, then recovers as above.
    // Returns the open connection, or nullptr with `error` when the directory or
    // file cannot be used at all (permissions, a lock held too long, ...).
    SqlitePtr Open(std::string& error);
    // Whether the last Open started a new backup generation.
    bool WroteGeneration() const { return _wroteGeneration; }

    // During play: writes the committed state of `db` as the newest backup, as
    // a new generation or in place of the newest one, when every record in it
    // parses. False, and the backups left as they were, otherwise.
    bool RefreshNewestBackup(sqlite3* db, bool newGeneration) const;
    // Moves every backup generation that is damaged aside (never deleted), and
    // removes the half-made copies of runs that were stopped while writing one.
    void KeepDamagedBackupsAside() const;

    const std::filesystem::path& DatabasePath() const { return _database; }
    // 0 is the newest backup.
    std::filesystem::path BackupPath(int generation = 0) const;

private:
    enum class Health : int32_t { Good = 0, Damaged = 1, Unavailable = 2 };
    struct Checked {
        SqlitePtr db;
        Health health = Health::Unavailable;
        std::string detail;
        int64_t commits = -1;
    };
    struct Backup {
        std::filesystem::path path;
        int64_t commits = -1;  // -1 when it cannot be read
    };

    bool EnsureDirectory(std::string& error) const;
    Checked Check(const std::filesystem::path& file) const;
    // False, naming the first offending key in `detail`, when a record does not parse.
    bool RecordsParse(sqlite3* db, std::string& detail) const;
    // Existing backups, the most recent first; unreadable ones last.
    std::vector<Backup> Backups() const;
    // Renames `file` (and its journal) to `file`.label-N, N the first free number.
    bool MoveAside(const std::filesystem::path& file, const std::string& label,
                   std::filesystem::path& moved, std::string& error) const;
    // Copies `source` beside the backups; the copy's path, or empty on failure.
    std::filesystem::path CopyForBackup(sqlite3* source) const;
    // Copies `source` in as the newest backup. As a new generation the others
    // move one down first and the oldest goes; otherwise it replaces the newest.
    bool WriteBackup(sqlite3* source, bool newGeneration) const;
    bool RestoreFrom(const std::filesystem::path& backup) const;
    // A sound database with a record that does not parse: moved aside as
    // damaged, then the newest backup that reads in full takes its place.
    SqlitePtr RecoverUnparsed(const std::string& bad, std::string& error) const;
    // Tries every backup in turn; the connection, or nullptr when none is usable.
    SqlitePtr RestoreAnyBackup(std::string& error) const;
    SqlitePtr CreateFresh(std::string& error) const;
    SqlitePtr OpenForUse(int flags, std::string& error) const;

    std::filesystem::path _directory;
    std::filesystem::path _database;
    SettingsRecordCheck _check;
    bool _wroteGeneration = false;
};

}  // namespace engine
