#pragma once

#include "game/storage/ASaveData.h"

#include "engine/core/Fwd.h"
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

    // Writes every cached record, in the order they were loaded.
    void UpdateAll();

private:
    std::shared_ptr<ASaveData> Find(std::type_index type) const;
    // Reads the text under `key` into a new record, or a fresh one when there
    // is none or it does not read; caches it under `type`.
    std::shared_ptr<ASaveData> Load(std::type_index type, std::string_view key,
                                    const std::function<std::shared_ptr<ASaveData>()>& make);
    void Write(ASaveData& record);

    struct Entry {
        std::type_index Type;
        std::shared_ptr<ASaveData> Record;
    };
    std::vector<Entry> _cachedData;
    std::shared_ptr<engine::ISettingsStore> _store;
};

}  // namespace game
