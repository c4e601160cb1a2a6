#pragma once

#include "game/analytics/AnalyticsManager.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/app/MainContext.h"
#include "game/core/Signals.h"
#include "game/facilities/FacilityZone.h"
#include "game/model/Facility.h"
#include "game/model/IOverlaySpawner.h"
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
#include "game/ui/windows/AWindowRequest.h"
#include "game/ui/windows/AWindowWithArgs.h"
#include "game/ui/windows/WindowsCanvas.h"
#include "game/ui/windows/WindowsService.h"
#include "game/units/AUnitBrain.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/inject/Context.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/store/MemorySettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::facilitytest {

inline constexpr double FRAME = 1.0 / 60.0;

inline std::filesystem::path RepositoryAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}

inline std::vector<BalanceFormula> Static(double k, int32_t from = 1) {
    return {BalanceFormula(eFormulaType::Static, from, k)};
}

inline FacilityInfo MoneyFacility(eFacility type, double seconds, double income,
                                  std::vector<BalanceFormula> upgrade, double xp = 10) {
    FacilityInfo info;
    info.Facility = type;
    info.RewardType = eFacilityReward::Money;
    info.SetProcessingFormula(Static(seconds));
    info.SetIncomeFormula(Static(income));
    info.SetUpgradeFormula(std::move(upgrade));
    info.SetXpRewardFormula(Static(xp));
    return info;
}

// The facilities the tests play with, all on the street (the default map):
// Area: 1 s cycles of 30, price 1000 up to level 2 and 2000 from level 3 on,
// four levels. Living: self-completing, price 60. Vault: idle. Food: locked
// below player level 2. Building 1 and 2: share a stack.
inline constexpr eFacility Area = eFacility::Homeless_Production_BeggarArea;
inline constexpr eFacility Living = eFacility::Homeless_LivingPlace;
inline constexpr eFacility Vault = eFacility::Mansion_Idle_Vault;
inline constexpr eFacility Food = eFacility::Mansion_Production_Food_1;
inline constexpr eFacility Building1 = eFacility::Mansion_Production_Building_1;
inline constexpr eFacility Building2 = eFacility::Mansion_Production_Building_2;

inline std::shared_ptr<Configs> MakeConfigs() {
    auto configs = std::make_shared<Configs>();
    MapInfo street;
    street.MapType = eMap::Beggar;
    street.LevelForNextMap = 99;
    street.SetXpReqiorementFormula(Static(100));
    FacilityInfo area = MoneyFacility(Area, 1, 30,
                                      {BalanceFormula(eFormulaType::Static, 1, 1000),
                                       BalanceFormula(eFormulaType::Static, 3, 2000)},
                                      25);
    area.LevelCap = 4;
    street.Facilities.push_back(area);
    FacilityInfo living = MoneyFacility(Living, 1, 20, Static(60), 5);
    living.SelfComplete = true;
    street.Facilities.push_back(living);
    FacilityInfo vault = MoneyFacility(Vault, 1, 10, Static(100));
    vault.IdleFacility = true;
    street.Facilities.push_back(vault);
    FacilityInfo food = MoneyFacility(Food, 1, 10, Static(100));
    food.UnlocksAtPlayerLevel = 2;
    street.Facilities.push_back(food);
    street.Facilities.push_back(MoneyFacility(Building1, 1, 12, Static(100)));
    street.Facilities.push_back(MoneyFacility(Building2, 1, 12, Static(100)));

    MapInfo flats;
    flats.MapType = eMap::Flats;
    flats.SetXpReqiorementFormula(Static(200));
    configs->Maps.DefaultMap = eMap::Beggar;
    configs->Maps.Maps = {street, flats};
    configs->PlayerParameters.PlayerHappinessTime = 60;
    configs->PlayerParameters.PlayerHungerTime = 30;
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect = engine::Curve({{0, 1, 0, 0}});
    return configs;
}

// The configuration service with the tests' facility constants in front of
// the shipped records.
class TestConfigsProvider : public ConfigsProviderService {
public:
    explicit TestConfigsProvider(std::shared_ptr<Configs> configs)
        : ConfigsProviderService(RepositoryAssets() / "Resources" / "Configs") {
        _availableConfigs.insert(_availableConfigs.begin(),
                                 {typeid(game::FacilitiesConfig),
                                  std::shared_ptr<const void>(configs, &configs->Facilities)});
    }
};

class FacilityTestWindowRequest;
class FacilityTestWindow : public AWindowWithArgs<FacilityTestWindowRequest> {};
class FacilityTestWindowRequest : public AWindowRequest<FacilityTestWindow> {};

class NoOverlay : public IOverlaySpawner {
public:
    engine::Object* SpawnObject(const std::string&) override { return nullptr; }
};

// Remembers every report a zone makes to its unit.
class RecordingBrain : public AUnitBrain {
public:
    struct Report {
        FacilityZone* Zone = nullptr;
        eFacility Facility = eFacility::Undefined;
        eFacilityZone Type = eFacilityZone::Undefined;
        bool Inside = false;
    };
    void ToggleFacilityZone(FacilityZone* zone, eFacility facility, eFacilityZone type,
                            bool isInside) override {
        Zones.push_back({zone, facility, type, isInside});
    }
    void ToggleFacilityUpgradeProgressZone(FacilityZone* zone, bool isProgress) override {
        Payments.push_back({zone, eFacility::Undefined, eFacilityZone::Upgrade, isProgress});
    }
    std::vector<Report> Zones;
    std::vector<Report> Payments;
};

// A move module whose walking the test switches by hand.
class TestMove : public UnitMove {
public:
    bool IsMoving() const override { return Moving; }
    bool Moving = false;
};

class FacilityTestContext : public engine::Context {
public:
    FacilityTestContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store,
                        std::shared_ptr<Configs> configs,
                        std::shared_ptr<engine::AnalyticsSink> sink)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _store(std::move(store)),
          _configs(std::move(configs)),
          _sink(std::move(sink)) {}

protected:
    void MapBindings() override {
        Bind<engine::ISettingsStore>().ToValue(_store).CrossContext();
        Bind<LocalStorageService>().ToSingleton().CrossContext();
        Bind<Configs>().ToValue(_configs).CrossContext();
        Bind<ConfigsProviderService>()
            .ToValue(std::make_shared<TestConfigsProvider>(_configs))
            .CrossContext();
        Bind<engine::AnalyticsSink>().ToValue(_sink).CrossContext();
        Bind<IOverlaySpawner>().ToValue(std::make_shared<NoOverlay>()).CrossContext();
        Bind<AnalyticsManager>().ToSingleton().CrossContext();
        Bind<MapLoadedSignal>().ToSingleton().CrossContext();
        Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
        MainContext::BindModels(*this);
        GetInstance<AnalyticsManager>();
        Bind<WindowsCanvas>().ToChildObject().CrossContext();
        Bind<WindowsService>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<engine::ISettingsStore> _store;
    std::shared_ptr<Configs> _configs;
    std::shared_ptr<engine::AnalyticsSink> _sink;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test-only components the fixture's files name.
void RegisterFacilityTestComponents();

// A World with ground physics and the game's models over an in-memory store,
// stepped at 1/60 s.
class FacilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFacilityTestComponents();
        root.Write("Templates/System/WindowsCanvas.json",
                   ReadText(RepositoryAssets() / "Templates/System/WindowsCanvas.json"));
        root.Write("Resources/Windows/FacilityTestWindow.json",
                   R"({"name": "TestWindow", "components": [{"type": "FacilityTestWindow"}]})");
        engine::Resources::SetRoot(root.path());
        engine::Templates::ClearCache();
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Random::Seed(7);
        engine::Time::SetTimeScale(1.0f);
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        store = std::make_shared<engine::MemorySettingsStore>();
        sink = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
        engine::Object* view = world->CreateObject("MainContext");
        engine::Templates::Instantiate("System/WindowsCanvas", &view->transform());
        context = std::make_unique<FacilityTestContext>(view, store, configs, sink);
        context->Start();
        Maps();
        Get<TutorialModel>();
        Get<UIModel>();
    }
    void TearDown() override {
        context.reset();
        world.reset();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Time::SetTimeScale(1.0f);
        engine::Resources::SetRoot(RepositoryAssets());
        engine::Templates::ClearCache();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return context->GetInstance<T>();
    }
    std::shared_ptr<MapsModel> Maps() { return Get<MapsModel>(); }
    std::shared_ptr<Facility> FacilityOf(eFacility type) { return Maps()->GetFacility(type); }
    double Dollars() { return Get<StorageModel>()->Count(eStorageItem::Dollars); }

    void Step(int frames = 1, double delta = FRAME) {
        for (int i = 0; i < frames; ++i) world->Step(delta);
    }

    // Builds an object from JSON text as a scene load does (references "#id"
    // resolved, then the lifecycle runs).
    engine::Object* Build(const std::string& text, engine::Transform* parent = nullptr) {
        world->SuspendLifecycle();
        engine::LoadContext ctx;
        ctx.file = "test";
        engine::Object* obj = nullptr;
        try {
            obj = engine::ObjectReader::ReadObject(nlohmann::json::parse(text), parent, nullptr,
                                                   ctx, "");
            engine::ObjectReader::ResolveFixups(ctx);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        world->ResumeLifecycle();
        if (obj) world->RunCreation(*obj);
        return obj;
    }

    // A unit with a character controller (a dynamic body), a recording brain
    // and a move module the test switches; it starts the frame after this.
    Unit* MakeUnit(eUnit type, const glm::vec3& position) {
        engine::Object* obj = world->CreateObject("Unit");
        obj->transform().SetPosition(position);
        auto* controller = obj->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.3f);
        obj->AddComponent<TestMove>();
        obj->AddComponent<RecordingBrain>();
        Unit* unit = obj->AddComponent<Unit>();
        unit->SetUnitType(type);
        return unit;
    }
    static RecordingBrain& BrainOf(Unit& unit) {
        return *unit.object().GetComponent<RecordingBrain>();
    }
    static TestMove& MoveOf(Unit& unit) { return *unit.object().GetComponent<TestMove>(); }
    // Puts the unit somewhere; the next physics step reports what it entered and left.
    static void Place(Unit& unit, const glm::vec3& position) {
        unit.transform().SetPosition(position);
    }

    testing_support::TempDir root;
    std::shared_ptr<Configs> configs = MakeConfigs();
    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::AnalyticsSink> sink;
    std::unique_ptr<FacilityTestContext> context;
};

}  // namespace game::facilitytest
