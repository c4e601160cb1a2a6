/*
 * Loads saved records from the settings store into a cache keyed by C++ type, and writes them back
 * at once or on a delay. A request only marks its cache entry; the DelayedSave routine later calls
 * WriteRequested, which serialises the marked records as they stand then. The store has to be in
 * place before the first load, because a record made without one stays cached and is not looked up
 * again.
 */
#include "game/storage/LocalStorageService.h"

#include "engine/core/Log.h"
#include "engine/inject/Injector.h"

#include <nlohmann/json.hpp>

namespace game {

LocalStorageService::LocalStorageService(std::shared_ptr<engine::ISettingsStore> store)
    : _store(std::move(store)) {}

void LocalStorageService::Inject(engine::Injector& injector) {
    injector.Into(_store);
}

std::shared_ptr<ASaveData> LocalStorageService::Find(std::type_index type) const {
    for (const Entry& e : _cachedData) {
        if (e.Type == type) return e.Record;
    }
    return nullptr;
}

std::shared_ptr<ASaveData> LocalStorageService::Load(
    std::type_index type, std::string_view key,
    const std::function<std::shared_ptr<ASaveData>()>& make) {
    std::shared_ptr<ASaveData> record;
    const engine::SettingValue* stored = _store ? _store->Find(key) : nullptr;
    if (!_store) {
        engine::Log::Error("save store missing: record ", key, " lives in memory only");
    } else if (!stored) {
        engine::Log::Debug("no saved record under ", key, ": starting a new one");
    } else if (!std::holds_alternative<std::string>(*stored)) {
        engine::Log::Warning("saved record ", key, " is not a text: starting a new one");
    } else if (const auto& text = std::get<std::string>(*stored); text.empty()) {
        engine::Log::Debug("saved record ", key, " is empty: starting a new one");
    } else {
        // With exceptions turned off, bad text gives a discarded value, which is tested before
        // Deserialize sees it.
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        std::string error;
        // The text is read into a separate candidate that is kept only when the whole read
        // succeeds, so a half-filled record does not reach the cache.
        auto candidate = make();
        if (document.is_discarded()) {
            error = "not valid JSON";
        } else if (candidate->Deserialize(document, error)) {
            record = std::move(candidate);
        }
        if (!record)
            engine::Log::Warning("saved record ", key, " does not read (", error,
                                 "): starting a new one");
    }
    if (!record) record = make();

    // Reusing an existing entry keeps one entry per type; Find and IsSavePending stop at the first
    // match and rely on that.
    for (Entry& e : _cachedData) {
        if (e.Type == type) {
            e.Record = record;
            return record;
        }
    }
    _cachedData.push_back({type, record});
    return record;
}

void LocalStorageService::Write(ASaveData& record) {
    // Cleared before Serialize so that the stored text carries false, and cleared even when there
    // is no store to write to.
    record.FreshSave = false;
    if (!_store) return;
    _store->SetString(record.SaveKey(), record.Serialize());
}

void LocalStorageService::UpdateAll() {
    for (Entry& e : _cachedData) Write(*e.Record);
}

void LocalStorageService::RequestSave(std::type_index type) {
    for (Entry& e : _cachedData) {
        if (e.Type == type) e.SaveRequested = true;
    }
    // Requests made while the clock runs join its next tick: with a start at 0.0 s, those at 0.3 s
    // and 0.8 s are written together at about 1.0 s. Without a World, Start returns an empty
    // handle; the mark stays and the next request tries again.
    if (!_saveDelay.IsRunning()) _saveDelay = _host.Start(DelayedSave(this));
}

bool LocalStorageService::IsSavePending(std::type_index type) const {
    for (const Entry& e : _cachedData) {
        // The mark alone is not enough: without a running clock no tick is due to write the
        // record.
        if (e.Type == type) return e.SaveRequested && _saveDelay.IsRunning();
    }
    return false;
}

bool LocalStorageService::WriteRequested() {
    bool wrote = false;
    for (Entry& e : _cachedData) {
        if (!e.SaveRequested) continue;
        e.SaveRequested = false;
        Write(*e.Record);
        wrote = true;
    }
    return wrote;
}

engine::Routine LocalStorageService::DelayedSave(LocalStorageService* self) {
    // The clock keeps ticking while requests keep coming, so a record changed
    // every frame still reaches the store once a second; a second without a
    // request ends it. The routine belongs to the service's own host, which
    // stops it when the service goes, so `self` is alive whenever it resumes.
    do {
        co_await engine::Seconds{1.0};
    } while (self->WriteRequested());
}

}  // namespace game
