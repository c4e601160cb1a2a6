#pragma once

#include "game/storage/LocalStorageService.h"
#include "game/storage/RunLongHost.h"

#include "engine/inject/Injector.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace game {

// A model that owns a saved record: it changes the cached record in place and
// asks for a write one second of game time after the last change of a burst.
// Subclasses call InjectSaves from their Inject and SavesLoad first thing in
// their PostConstruct.
template <SaveRecord T>
class ASavableModel {
public:
    virtual ~ASavableModel() = default;

    // Whether a delayed write is waiting.
    bool HasPendingSave() const { return _saveDelay.IsRunning(); }

protected:
    void InjectSaves(engine::Injector& injector) { injector.Into(_localStorageService); }

    void SavesLoad() {
        if (!_localStorageService) _localStorageService = std::make_shared<LocalStorageService>();
        SaveData = _localStorageService->template Get<T>();
    }

    // Restarts the one-second wait: a burst of changes makes one write.
    void SavesUpdate() {
        _host.Stop(_saveDelay);
        _saveDelay = _host.Start(DelayedSave(_localStorageService));
    }

    RunLongHost& Host() { return _host; }

    std::shared_ptr<T> SaveData;

private:
    static engine::Routine DelayedSave(std::shared_ptr<LocalStorageService> storage) {
        co_await engine::Seconds{1.0};
        storage->template Update<T>();
    }

    std::shared_ptr<LocalStorageService> _localStorageService;
    RunLongHost _host;
    engine::RoutineHandle _saveDelay;
};

}  // namespace game
