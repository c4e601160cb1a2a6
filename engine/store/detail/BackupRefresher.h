#pragma once

#include "engine/store/SettingsStore.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

// Refreshes the newest settings backup off the frame thread: a refresh syncs a
// whole file (several milliseconds), while a commit takes a tenth of one. Each
// request copies the last committed state through a read-only connection of
// its own; requests made while one runs fold into one more refresh after it.
// The first refresh also moves damaged backups aside, and starts a new backup
// generation unless `generationStarted` says the open already did.
class BackupRefresher {
public:
    BackupRefresher(std::filesystem::path directory, SettingsRecordCheck check,
                    bool generationStarted);
    // Finishes what was asked, then stops.
    ~BackupRefresher();
    BackupRefresher(const BackupRefresher&) = delete;
    BackupRefresher& operator=(const BackupRefresher&) = delete;

    void Request();
    // Returns once every refresh asked so far is done.
    void Wait();

private:
    void Run();
    void RefreshOnce();

    const std::filesystem::path _directory;
    const SettingsRecordCheck _check;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _pending = false;
    bool _busy = false;
    bool _stop = false;
    // Only the refresh thread reads or writes these.
    bool _checkedBackups = false;
    bool _generationStarted;
    std::thread _thread;
};

}  // namespace engine
