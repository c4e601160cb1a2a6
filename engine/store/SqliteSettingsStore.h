#pragma once

#include "engine/store/BufferedSettingsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {

// Settings kept in one SQLite database, settings.db in the data directory.
// Each frame's changes are one transaction (WAL journal, synchronous=NORMAL),
// so a crash loses at most the last frame and never half a record. Files are
// owner-only.
class SqliteSettingsStore : public ABufferedSettingsStore {
public:
    SqliteSettingsStore();
    // Flushes what is still pending, then closes.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Before play: creates the directory owner-only if missing, checks the
    // database, keeps backups of it or recovers a damaged or rolled-back one (see
    // SettingsDatabaseFile), and loads every value. `check` tells whether a
    // record's value makes sense to the game; a database with a record it refuses
    // is still loaded but not backed up. Without one, every value of a known type
    // passes. False when the database cannot be used for saving; the store then
    // still answers reads and sets from memory, and commits report failure (a
    // database that opened but could not be prepared is retried at each commit).
    //
    // A database that cannot be opened or read is never taken for a new game:
    // the values come from it opened read-only, else from the newest backup that
    // reads, and commits keep trying to open it again (about once a second of
    // failed frames, and at every Flush). Once one succeeds, every value in
    // memory is written, so nothing played meanwhile is lost.
    bool Open(const std::filesystem::path& directory, const SettingsRecordCheck& check = {});
    // Whether the values came from storage (the database, or read-only from it
    // or a backup) or a fresh database was made; false when nothing could be read.
    bool Loaded() const;
    // Flushes, then closes the database. Values stay readable in memory.
    void Close();
    bool IsOpen() const;

    // Waits up to the flush wait (1 s by default) for a lock held elsewhere;
    // CommitFrame never waits.
    bool Flush() override;
    void SetFlushWaitMilliseconds(int milliseconds);

    // Every this many commits the newest backup is refreshed from the committed
    // state (when all of its records parse; the first refresh of a run starts a
    // new generation, the older ones stay put). The game commits about once a
    // second while something changes, so by default damage to the database
    // itself costs at most the last second of play. A refresh costs a few
    // milliseconds of file syncing, so it runs on a thread of its own and the
    // frame never waits for it; refreshes asked while one runs fold into one.
    static constexpr int kDefaultBackupRefreshCommits = 1;
    // 0: only at open.
    void SetBackupRefreshCommits(int commits);
    // Refreshes come at most this often by the clock; one held back is made at
    // the next commit after it, at WaitForBackup or when the store closes.
    static constexpr std::chrono::milliseconds kMinBackupRefreshInterval{500};
    // Asks for a refresh still held back, then returns once the refreshes
    // asked for so far are written.
    void WaitForBackup();

protected:
    bool WriteChanges(const SettingsChanges& changes, std::string& error) override;

private:
    // Fills memory from the first of the database (read-only) and its backups
    // that reads; false when none does.
    bool LoadReadOnly();
    // Reads every value of one file opened read-only; `immutable` reads the
    // file alone, without the files of its journal.
    bool LoadFrom(const std::filesystem::path& file, bool immutable, SettingsMap& out);
    void RequestBackup();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
