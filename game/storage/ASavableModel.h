#pragma once

#include "game/storage/LocalStorageService.h"
#include "game/storage/RunLongHost.h"

#include "engine/inject/Injector.h"

#include <memory>

namespace game {

// A model that owns a saved record: it changes the cached record in place and
// asks the storage service for a delayed write, which takes every record asked
// for since the last one along (LocalStorageService says when it falls due).
// Subclasses call InjectSaves from their Inject and SavesLoad first thing in
// their PostConstruct.
template <SaveRecord T>
class ASavableModel {
public:
    virtual ~ASavableModel() = default;

    // Whether the record waits for the next delayed write.
    bool HasPendingSave() const {
        return _localStorageService && _localStorageService->template IsSavePending<T>();
    }

protected:
    void InjectSaves(engine::Injector& injector) { injector.Into(_localStorageService); }

    void SavesLoad() {
        if (!_localStorageService) _localStorageService = std::make_shared<LocalStorageService>();
        SaveData = _localStorageService->template Get<T>();
    }

    // A burst of changes within the wait makes one write.
    void SavesUpdate() {
        if (_localStorageService) _localStorageService->template RequestSave<T>();
    }

    RunLongHost& Host() { return _host; }

    std::shared_ptr<T> SaveData;

private:
    std::shared_ptr<LocalStorageService> _localStorageService;
    RunLongHost _host;
};

}  // namespace game
