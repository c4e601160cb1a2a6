#pragma once

#include "game/storage/ASaveData.h"
#include "game/storage/RunLongHost.h"

#include "engine/core/Fwd.h"
#include "engine/routine/Routine.h"
#include "engine/store/SettingsStore.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

// The saved records of the run. Each is read from the settings store once, on
// its first Get, and cached: afterwards the cached object is the only copy in
// memory, shared by the model that owns it and by this service, and writes
// serialise it as it is at that moment. Main thread only.
//
// Delayed writes share one clock: the first request after a quiet second
// starts it, and each second of game time after that every record requested
// since the previous tick is written, all in the same frame. The store commits
// a frame's writes in one transaction, so the disk never holds money apart
// from the stack it came from, and a record that keeps changing is still
// written once a second.
class LocalStorageService {
public:
    LocalStorageService() = default;
    explicit LocalStorageService(std::shared_ptr<engine::ISettingsStore> store);

    void Inject(engine::Injector& injector);

    // The cached record, loaded first if needed. Never null.
    template <SaveRecord T>
    std::shared_ptr<T> Get() {
        if (auto cached = Find(typeid(T))) return std::static_pointer_cast<T>(cached);
        return std::static_pointer_cast<T>(
            Load(typeid(T), T::Key, [] { return std::make_shared<T>(); }));
    }

    // Writes T's record when it is cached; otherwise only loads it.
    template <SaveRecord T>
    void Update() {
        if (auto cached = Find(typeid(T))) {
            Write(*cached);
        } else {
            Load(typeid(T), T::Key, [] { return std::make_shared<T>(); });
        }
    }

    // Writes every cached record, in the order they were loaded. A delayed
    // write still waiting happens as planned.
    void UpdateAll();

    // Asks for T's record to be written at the next tick of the clock, within
    // one second of game time; starts the clock if it is not running.
    template <SaveRecord T>
    void RequestSave() {
        Get<T>();
        RequestSave(typeid(T));
    }

    // Whether T's record waits for the next delayed write.
    template <SaveRecord T>
    bool IsSavePending() const {
        return IsSavePending(typeid(T));
    }

private:
    std::shared_ptr<ASaveData> Find(std::type_index type) const;
    // Reads the text under `key` into a new record, or a fresh one when there
    // is none or it does not read; caches it under `type`.
    std::shared_ptr<ASaveData> Load(std::type_index type, std::string_view key,
                                    const std::function<std::shared_ptr<ASaveData>()>& make);
    void Write(ASaveData& record);

    void RequestSave(std::type_index type);
    bool IsSavePending(std::type_index type) const;
    // Whether any record was written.
    bool WriteRequested();
    static engine::Routine DelayedSave(LocalStorageService* self);

    struct Entry {
        std::type_index Type;
        std::shared_ptr<ASaveData> Record;
        bool SaveRequested = false;
    };
    std::vector<Entry> _cachedData;
    std::shared_ptr<engine::ISettingsStore> _store;
    engine::RoutineHandle _saveDelay;
    // Last, so its routines stop before the records they write go.
    RunLongHost _host;
};

}  // namespace game
