#pragma once

#include "engine/store/detail/SqliteHandles.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The settings database file in a data directory, and its keeping before play:
// an existing database is checked and backed up; one that will not open or
// fails its integrity check is moved aside (never deleted) and the backup, or
// else a fresh database, takes its place.
class SettingsDatabaseFile {
public:
    explicit SettingsDatabaseFile(std::filesystem::path directory);

    // Creates the directory owner-only if it is missing, then recovers as above.
    // Returns the open connection, or nullptr with `error` when the directory or
    // file cannot be used at all (permissions, a lock held too long, ...).
    SqlitePtr Open(std::string& error) const;

    const std::filesystem::path& DatabasePath() const { return _database; }
    const std::filesystem::path& BackupPath() const { return _backup; }

private:
    enum class Health : int32_t { Good = 0, Damaged = 1, Unavailable = 2 };
    struct Checked {
        SqlitePtr db;
        Health health = Health::Unavailable;
        std::string detail;
    };

    bool EnsureDirectory(std::string& error) const;
    Checked OpenExisting() const;
    bool MoveAside(std::filesystem::path& moved, std::string& error) const;
    void WriteBackup(sqlite3* source) const;
    bool RestoreBackup() const;
    SqlitePtr OpenForUse(int flags, std::string& error) const;

    std::filesystem::path _directory;
    std::filesystem::path _database;
    std::filesystem::path _backup;
};

}  // namespace engine
