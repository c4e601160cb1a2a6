/*
 * Copies the committed settings into the newest backup, on a worker thread or, in the browser
 * build, inside Request itself. With threads, Request sets _pending under _mutex and wakes Run,
 * which trades it for _busy, copies with the lock released, then wakes Wait. Workers and waiters
 * share one condition variable, hence notify_all.
 */
#include "engine/store/detail/BackupRefresher.h"

#include "engine/core/Log.h"
#include "engine/store/detail/SettingsDatabaseFile.h"
#include "engine/store/detail/SqliteHandles.h"

#include <sqlite3.h>

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build has no threads (they would need a cross-origin isolated
// page), and its files live in memory where a sync costs nothing: each
// refresh runs where it is asked for.
BackupRefresher::BackupRefresher(std::filesystem::path directory, SettingsRecordCheck check,
                                 bool generationStarted)
    : _directory(std::move(directory)),
      _check(std::move(check)),
      _generationStarted(generationStarted) {}

BackupRefresher::~BackupRefresher() = default;

void BackupRefresher::Request() {
    RefreshOnce();
}

void BackupRefresher::Wait() {}

void BackupRefresher::Run() {}
#else
// _thread is the last member declared, so the mutex, condition variable and flags exist before Run
// uses them.
BackupRefresher::BackupRefresher(std::filesystem::path directory, SettingsRecordCheck check,
                                 bool generationStarted)
    : _directory(std::move(directory)),
      _check(std::move(check)),
      _generationStarted(generationStarted),
      _thread([this] { Run(); }) {}

BackupRefresher::~BackupRefresher() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackupRefresher::Request() {
    {
        std::lock_guard lock(_mutex);
        _pending = true;
    }
    _changed.notify_all();
}

void BackupRefresher::Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_pending && !_busy; });
}

void BackupRefresher::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _pending || _stop; });
        // Tests _pending rather than _stop, so a request made just before destruction is still
        // carried out.
        if (!_pending) return;  // stopping with nothing left to do
        // Cleared before the copy: a request arriving during it sets the flag again and gets
        // another pass.
        _pending = false;
        _busy = true;
        lock.unlock();
        RefreshOnce();
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

#endif

void BackupRefresher::RefreshOnce() {
    SettingsDatabaseFile file(_directory, _check);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.DatabasePath().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before rc is checked.
    SqlitePtr db(raw);
    if (rc != SQLITE_OK) {
        Log::Warning("not refreshing the settings backup: ", SqliteErrorText(raw));
        return;
    }
    sqlite3_busy_timeout(raw, 1000);
    if (!_checkedBackups) {
        file.KeepDamagedBackupsAside();
        _checkedBackups = true;
    }
    // Set only on success, so a failed first refresh leaves the next one to start the generation.
    if (file.RefreshNewestBackup(raw, !_generationStarted)) _generationStarted = true;
}

}  // namespace engine
