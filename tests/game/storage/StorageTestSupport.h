/*
 * Supplies the records, models and world that the storage tests share. A model changes its record
 * and requests a save, the storage service turns the record into text, and the counting store
 * notes each write before passing it on. The world puts one such store underneath everything and
 * binds both models as singletons, so tests reach the same objects through its accessors.
 */
#pragma once

#include "game/storage/ASavableModel.h"
#include "game/storage/ASaveData.h"
#include "game/storage/LocalStorageService.h"

#include "support/GameTestWorld.h"

#include "engine/inject/Injector.h"
#include "engine/store/MemorySettingsStore.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game::testing {

// A small record with an integer and a float. Members are written in the order of WriteMembers,
// and the tests compare the complete text, so a new or moved member changes their expected
// strings.
class TestSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.TestSave";
    std::string_view SaveKey() const override { return Key; }
    int32_t Count = 0;
    // The default is not zero, so a test can tell a constructor value from a value that was merely
    // cleared.
    float Ratio = 0.5f;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override {
        writer.IntMember("Count", Count);
        writer.FloatMember("Ratio", Ratio);
    }
    void ReadMembers(const SaveJsonReader& reader) override {
        reader.Get("Count", Count);
        reader.Get("Ratio", Ratio);
    }
};

class OtherSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.OtherSave";
    std::string_view SaveKey() const override { return Key; }
    // 64 bits wide, unlike Count, so that totals beyond the 32-bit range can be tested.
    int64_t Total = 0;

protected:
    void WriteMembers(SaveJsonWriter& writer) const override { writer.IntMember("Total", Total); }
    void ReadMembers(const SaveJsonReader& reader) override { reader.Get("Total", Total); }
};

// Counts every Set, since the store itself skips rewrites of the same value.
class CountingStore : public engine::MemorySettingsStore {
public:
    using engine::MemorySettingsStore::MemorySettingsStore;
    void Set(std::string_view key, engine::SettingValue value) override {
        // A key seen for the first time starts at zero, so its first write counts as 1. The count
        // goes up before the base class can decide to skip an equal value.
        ++Sets[std::string(key)];
        engine::MemorySettingsStore::Set(key, std::move(value));
    }
    std::map<std::string, int> Sets;
};

class CounterModel : public ASavableModel<TestSave> {
public:
    void Inject(engine::Injector& injector) { InjectSaves(injector); }
    // Loading relies on the storage obtained in Inject, so it belongs in this later phase.
    // SaveData is usable from here on.
    void PostConstruct() { SavesLoad(); }
    void Increment() {
        SaveData->Count += 1;
        // The record has to be changed before the save is requested, and both happen in one call,
        // so a caller cannot forget the request.
        SavesUpdate();
    }
    int32_t Count() const { return SaveData->Count; }
};

class TotalModel : public ASavableModel<OtherSave> {
public:
    void Inject(engine::Injector& injector) { InjectSaves(injector); }
    void PostConstruct() { SavesLoad(); }
    void Add(int64_t amount) {
        SaveData->Total += amount;
        SavesUpdate();
    }
};

// The store (counting its writes), the storage service and two savable models.
class StorageTestWorld : public GameTestWorld {
public:
    // Builds the store first and delegates, because the same instance must go both to the base
    // class and to counting.
    explicit StorageTestWorld(engine::SettingsMap committed = {})
        : StorageTestWorld(std::make_shared<CountingStore>(std::move(committed))) {}

    std::shared_ptr<LocalStorageService> Storage() { return Get<LocalStorageService>(); }
    std::shared_ptr<CounterModel> Model() { return Get<CounterModel>(); }
    std::shared_ptr<TotalModel> Other() { return Get<TotalModel>(); }

    std::shared_ptr<CountingStore> counting;

private:
    explicit StorageTestWorld(std::shared_ptr<CountingStore> store)
        : GameTestWorld(Options(store)), counting(std::move(store)) {}

    static GameTestOptions Options(std::shared_ptr<CountingStore> store) {
        GameTestOptions options;
        options.view = "Context";
        options.models = false;
        options.configs = nullptr;
        options.store = std::move(store);
        options.bind = [](engine::Context& c) {
            // As singletons the models keep their waiting save between calls; otherwise Model()
            // could hand out a new one each time.
            c.Bind<CounterModel>().ToSingleton().CrossContext();
            c.Bind<TotalModel>().ToSingleton().CrossContext();
        };
        return options;
    }
};

}  // namespace game::testing
