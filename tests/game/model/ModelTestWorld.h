/*
 * Sets up a small, fixed game around the models so that tests can drive them frame by frame.
 * ModelTestWorld owns the World and the services; for each run it builds a store, a recording sink
 * and an overlay, then hands them to a ModelTestContext, which binds them and creates the models.
 * Tests reach the models through Get, move time with Step and read saved values with Stored. A
 * pointer asked of the overlay becomes a plain object in the current World whose TestNotification
 * records how it was used.
 */
#pragma once

#include "game/analytics/AnalyticsManager.h"
#include "game/app/MainContext.h"
#include "game/core/Signals.h"
#include "game/model/IOverlaySpawner.h"
#include "game/model/IUnit.h"
#include "game/model/IWorldNotification.h"
#include "game/model/MapsModel.h"
#include "game/model/NotificationsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/UIModel.h"
#include "game/model/UnitsModel.h"
#include "game/model/config/Configs.h"
#include "game/storage/LocalStorageService.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/store/MemorySettingsStore.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// Wraps one constant as a one-entry formula list, the form that the formula setters below take.
inline std::vector<BalanceFormula> Static(double k) {
    return {BalanceFormula(eFormulaType::Static, 1, k)};
}

// Seconds, income and XP are plain numbers turned into constant formulas, while the upgrade cost
// comes in as a whole list so that it can grow with the level. Fields not named here, such as
// RewardParam or LevelCap, keep their FacilityInfo defaults until the caller sets them.
inline FacilityInfo MakeFacility(eFacility type, eFacilityReward reward, double seconds,
                                 double income, std::vector<BalanceFormula> upgrade, double xp) {
    FacilityInfo info;
    info.Facility = type;
    info.RewardType = reward;
    info.SetProcessingFormula(Static(seconds));
    info.SetIncomeFormula(Static(income));
    info.SetUpgradeFormula(std::move(upgrade));
    info.SetXpRewardFormula(Static(xp));
    return info;
}

// Three small maps in play order. Beggar: a money facility (3 s, 10 a cycle,
// upgrade 10 x level^2) and a happiness refill; no needs run down. Flats:
// multiplier 1.5, the bakery (items), a kitchen (hunger), an instant courier;
// both needs active. Mansion: the garage and a food production.
inline std::shared_ptr<Configs> MakeConfigs() {
    auto configs = std::make_shared<Configs>();
    MapInfo beggar;
    beggar.MapType = eMap::Beggar;
    beggar.LevelForNextMap = 3;
    // The two spawn positions differ, so a test can tell which one was used.
    beggar.PlayerSpawnPosition = {1, 0, 2};
    beggar.FirstPlayerSpawnPosition = {3, 0, 4};
    beggar.SetXpReqiorementFormula(Static(100));
    FacilityInfo area =
        MakeFacility(eFacility::Homeless_Production_BeggarArea, eFacilityReward::Money, 3, 10,
                     {BalanceFormula(eFormulaType::KoefSqMultiply_PlusBonus, 1, 10, 0)}, 25);
    // Extra fields must be set before push_back, which copies the facility; a later change to the
    // local would not reach the map.
    area.ManagerIntroductionAt = 3;
    area.LevelCap = 5;
    beggar.Facilities.push_back(area);
    FacilityInfo living = MakeFacility(eFacility::Homeless_LivingPlace,
                                       eFacilityReward::PlayerParam, 2, 0, Static(50), 10);
    // A PlayerParam reward needs to say which need it serves, so this goes together with the
    // reward type above; the income is 0.
    living.RewardParam = ePlayerParam::Happiness;
    beggar.Facilities.push_back(living);

    MapInfo flats;
    flats.MapType = eMap::Flats;
    flats.LevelForNextMap = 6;
    flats.MapBalanceMultiplier = 1.5;
    flats.FirstTimeMapOverviewPosition = {5, 0, 5};
    flats.FirstTimeMapOverviewZoom = 40;
    flats.SetXpReqiorementFormula(Static(200));
    flats.Facilities.push_back(MakeFacility(eFacility::Flat_Production_Bakery,
                                            eFacilityReward::Item, 4, 15, Static(80), 20));
    FacilityInfo kitchen = MakeFacility(eFacility::Flat_Interaction_Kitchen,
                                        eFacilityReward::PlayerParam, 1, 0, Static(60), 5);
    kitchen.RewardParam = ePlayerParam::Hunger;
    flats.Facilities.push_back(kitchen);
    flats.Facilities.push_back(MakeFacility(eFacility::Flat_Production_Courier,
                                            eFacilityReward::Money_Instant, 5, 20, Static(90), 10));
    flats.ActiveParamsOnMap = {ePlayerParam::Happiness, ePlayerParam::Hunger};

    MapInfo mansion;
    mansion.MapType = eMap::Mansion;
    mansion.SetXpReqiorementFormula(Static(300));
    mansion.Facilities.push_back(MakeFacility(eFacility::Mansion_Idle_Garage,
                                              eFacilityReward::Money, 10, 40, Static(500), 30));
    FacilityInfo food = MakeFacility(eFacility::Mansion_Production_Food_1, eFacilityReward::Money,
                                     6, 30, Static(400), 30);
    food.ManagerCanSleep = true;
    mansion.Facilities.push_back(food);
    mansion.ActiveParamsOnMap = {ePlayerParam::Hunger};

    configs->Maps.DefaultMap = eMap::Beggar;
    // The maps are copied here, so each has to be complete by this line.
    configs->Maps.Maps = {beggar, flats, mansion};
    configs->PlayerParameters.PlayerHappinessTime = 60;
    configs->PlayerParameters.PlayerHungerTime = 30;
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect =
        engine::Curve({{0, 0.5f, 0.5f, 0.5f}, {1, 1, 0.5f, 0.5f}});
    // TestOverlay takes any template name, so no real asset has to exist; the string only has to
    // match what a test expects in Spawned.
    configs->Assets.UIWorldNotification = "UIWorldNotification";
    return configs;
}

// The world pointer's stand-in: remembers how it was aimed and goes at the
// end of the frame in which Destroy was called.
class TestNotification : public engine::Component, public IWorldNotification {
public:
    void Init(eNotificationType type, engine::Ref<engine::Object> origin,
              engine::Ref<engine::Object> target) override {
        Type = type;
        Origin = origin;
        Target = target;
        // Goes up on each call, so aiming the same pointer a second time shows as 2 instead of
        // passing unnoticed.
        ++InitCount;
    }
    void Destroy() override {
        ++DestroyCount;
        engine::Object::Destroy(&object());
    }
    eNotificationType NotificationType() const override { return Type; }

    // The default is also a real type, so check InitCount before reading it as proof that the
    // pointer was aimed.
    eNotificationType Type = eNotificationType::SleepingUnit;
    engine::Ref<engine::Object> Origin;
    engine::Ref<engine::Object> Target;
    int InitCount = 0;
    int DestroyCount = 0;
};

// Records each requested name and answers with a new object carrying a TestNotification, whatever
// the template. It creates the object in World::Current(), so a World must be current when it is
// called.
class TestOverlay : public IOverlaySpawner {
public:
    engine::Object* SpawnObject(const std::string& templateName) override {
        Spawned.push_back(templateName);
        engine::Object* object = engine::World::Current().CreateObject(templateName);
        Last = object->AddComponent<TestNotification>();
        return object;
    }
    std::vector<std::string> Spawned;
    // The latest spawn only, and a raw pointer that is not cleared when its object goes: do not
    // read it after the frame in which that object was destroyed.
    TestNotification* Last = nullptr;
};

// The position is read from the transform on each call, so moving the object moves the unit. Type
// starts as Undefined and is set by the test after AddComponent.
class TestUnit : public engine::Component, public IUnit {
public:
    eUnit UnitType() const override { return Type; }
    glm::vec3 UnitPosition() const override { return transform().position(); }
    engine::Ref<engine::Object> UnitObject() const override { return object().ref(); }
    eUnit Type = eUnit::Undefined;
};

// The bindings MainContext makes for the models, over an in-memory store.
class ModelTestContext : public engine::Context {
public:
    // Mapping has to wait for Start(): MapBindings reads the four members below, and they are set
    // only after the base constructor has finished.
    ModelTestContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store,
                     std::shared_ptr<Configs> configs, std::shared_ptr<engine::AnalyticsSink> sink,
                     std::shared_ptr<IOverlaySpawner> overlay)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _store(std::move(store)),
          _configs(std::move(configs)),
          _sink(std::move(sink)),
          _overlay(std::move(overlay)) {}

protected:
    void MapBindings() override {
        // Bound as values, so the models work on the very objects that ModelTestWorld exposes and
        // a test sees their effects directly.
        Bind<engine::ISettingsStore>().ToValue(_store).CrossContext();
        Bind<LocalStorageService>().ToSingleton().CrossContext();
        Bind<Configs>().ToValue(_configs).CrossContext();
        Bind<engine::AnalyticsSink>().ToValue(_sink).CrossContext();
        Bind<IOverlaySpawner>().ToValue(_overlay).CrossContext();
        Bind<AnalyticsManager>().ToSingleton().CrossContext();
        Bind<MapLoadedSignal>().ToSingleton().CrossContext();
        Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
        MainContext::BindModels(*this);
        // Asked for once all bindings are in place, so both exist before a test sends its first
        // signal.
        GetInstance<NotificationsModel>();
        GetInstance<AnalyticsManager>();
    }

private:
    std::shared_ptr<engine::ISettingsStore> _store;
    std::shared_ptr<Configs> _configs;
    std::shared_ptr<engine::AnalyticsSink> _sink;
    std::shared_ptr<IOverlaySpawner> _overlay;
};

// A run of the game's models: a World, the store, the analytics twin and the
// context. Restart() ends the run and starts another on what was committed.
class ModelTestWorld {
public:
    // The settings passed in play the part of an earlier run's save; with none given the run
    // starts from an empty store.
    explicit ModelTestWorld(engine::SettingsMap committed = {},
                            std::shared_ptr<Configs> configs = MakeConfigs())
        : configs(std::move(configs)) {
        // In this body the plain name configs means the parameter, already moved from; Begin reads
        // the member.
        Begin(std::move(committed));
    }
    ~ModelTestWorld() {
        context.reset();
    }

    // Returns the current run's instance. One kept across Restart() still belongs to the old run,
    // so fetch it again afterwards.
    template <class T>
    std::shared_ptr<T> Get() {
        return context->GetInstance<T>();
    }

    // Steps frames of 1/60 s, committing the store at the end of each, as the frame loop does.
    void Step(int frames = 1, double delta = 1.0 / 60.0) {
        // With the default delta, Step(180) moves the game on by 3 s. Zero frames commit nothing,
        // and a value written between calls is committed by the next frame stepped.
        for (int i = 0; i < frames; ++i) {
            world.Step(delta);
            store->CommitFrame();
        }
    }

    std::string Stored(std::string_view key) const { return store->GetString(key); }

    void Restart() {
        // Copied before Begin replaces the store. Only committed values carry over, so step a
        // frame first if the latest writes should survive.
        engine::SettingsMap committed = store->Committed();
        // The old context goes before the new one is built, so two never share the World. The
        // World and the configs stay, while the store, sink and overlay are new, leaving Spawned
        // empty.
        context.reset();
        Begin(std::move(committed));
    }

    // Declared first and so destroyed last, after the context and the overlay that use it.
    engine::World world;
    std::shared_ptr<Configs> configs;
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::AnalyticsSink> sink;
    std::shared_ptr<TestOverlay> overlay;
    std::unique_ptr<ModelTestContext> context;

private:
    void Begin(engine::SettingsMap committed) {
        store = std::make_shared<engine::MemorySettingsStore>(std::move(committed));
        sink = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
        // Started ahead of the context, because AnalyticsManager is created while the bindings are
        // mapped.
        sink->Start();
        overlay = std::make_shared<TestOverlay>();
        context = std::make_unique<ModelTestContext>(world.CreateObject("MainContext"), store,
                                                     configs, sink, overlay);
        context->Start();
        // All at once, as a running game has them.
        Get<MapsModel>();
        Get<TutorialModel>();
        Get<UIModel>();
    }
};

}  // namespace game::testing
