#pragma once

#include "game/storage/ASavableModel.h"
#include "game/storage/ASaveData.h"
#include "game/storage/LocalStorageService.h"

#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/store/MemorySettingsStore.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game::testing {

class TestSave : public ASaveData {
public:
    static constexpr std::string_view Key = "GameplayCore.TestSave";
    std::string_view SaveKey() const override { return Key; }
    int32_t Count = 0;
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
        ++Sets[std::string(key)];
        engine::MemorySettingsStore::Set(key, std::move(value));
    }
    std::map<std::string, int> Sets;
};

class CounterModel : public ASavableModel<TestSave> {
public:
    void Inject(engine::Injector& injector) { InjectSaves(injector); }
    void PostConstruct() { SavesLoad(); }
    void Increment() {
        SaveData->Count += 1;
        SavesUpdate();
    }
    int32_t Count() const { return SaveData->Count; }
};

class StorageTestContext : public engine::Context {
public:
    StorageTestContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _store(std::move(store)) {}

protected:
    void MapBindings() override {
        Bind<engine::ISettingsStore>().ToValue(_store).CrossContext();
        Bind<LocalStorageService>().ToSingleton().CrossContext();
        Bind<CounterModel>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<engine::ISettingsStore> _store;
};

// A World with the store, the storage service and one savable model.
class StorageTestWorld {
public:
    explicit StorageTestWorld(engine::SettingsMap committed = {})
        : store(std::make_shared<CountingStore>(std::move(committed))),
          context(std::make_unique<StorageTestContext>(world.CreateObject("Context"), store)) {
        context->Start();
    }
    ~StorageTestWorld() {
        context.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0 / 60.0);
            store->CommitFrame();
        }
    }
    std::shared_ptr<LocalStorageService> Storage() {
        return context->GetInstance<LocalStorageService>();
    }
    std::shared_ptr<CounterModel> Model() { return context->GetInstance<CounterModel>(); }

    engine::World world;
    std::shared_ptr<CountingStore> store;
    std::unique_ptr<StorageTestContext> context;
};

}  // namespace game::testing
