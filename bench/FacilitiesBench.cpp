// Ten money facilities placed from the shipped template, every stack full and
// the player working one of them: the headless cost of a frame (zones,
// routines, flights, physics, tweens), and of a frame that also builds the
// render frame and plans it through the null device, with that frame's
// draw calls (each stack is one instanced call).
#include "GameBenchMain.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/app/MainContext.h"
#include "game/core/Signals.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/MoneyBundleMesh.h"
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
#include "game/ui/windows/WindowsService.h"
#include "game/units/Unit.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/inject/Context.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/store/MemorySettingsStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

using namespace game;

namespace {

constexpr std::array<eFacility, 10> kFacilities{
    eFacility::Mansion_Production_Building_1, eFacility::Mansion_Production_Building_2,
    eFacility::Mansion_Production_Building_3, eFacility::Mansion_Production_Drinks_1,
    eFacility::Mansion_Production_Drinks_2,   eFacility::Mansion_Production_Drinks_3,
    eFacility::Mansion_Production_Food_1,     eFacility::Mansion_Production_Food_2,
    eFacility::Mansion_Production_Food_3,     eFacility::Mansion_Idle_Vault,
};

std::vector<BalanceFormula> Static(double k) {
    return {BalanceFormula(eFormulaType::Static, 1, k)};
}

std::shared_ptr<Configs> MakeConfigs() {
    auto configs = std::make_shared<Configs>();
    MapInfo mansion;
    mansion.MapType = eMap::Mansion;
    mansion.LevelForNextMap = 99;
    mansion.SetXpReqiorementFormula(Static(1000));
    for (eFacility type : kFacilities) {
        FacilityInfo info;
        info.Facility = type;
        info.RewardType = eFacilityReward::Money;
        info.IdleFacility = type == eFacility::Mansion_Idle_Vault;
        info.SetProcessingFormula(Static(2));
        info.SetIncomeFormula(Static(25));
        info.SetUpgradeFormula(Static(500));
        info.SetXpRewardFormula(Static(10));
        mansion.Facilities.push_back(info);
    }
    configs->Maps.DefaultMap = eMap::Mansion;
    configs->Maps.Maps = {mansion};
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect = engine::Curve({{0, 1, 0, 0}});
    return configs;
}

class NoOverlay : public IOverlaySpawner {
public:
    engine::Object* SpawnObject(const std::string&) override { return nullptr; }
};

class BenchContext : public engine::Context {
public:
    BenchContext(engine::Object* view, std::shared_ptr<Configs> configs)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _configs(std::move(configs)) {}

protected:
    void MapBindings() override {
        Bind<engine::ISettingsStore>()
            .ToValue(std::make_shared<engine::MemorySettingsStore>())
            .CrossContext();
        Bind<LocalStorageService>().ToSingleton().CrossContext();
        Bind<Configs>().ToValue(_configs).CrossContext();
        Bind<ConfigsProviderService>().ToSingleton().CrossContext();
        Bind<engine::AnalyticsSink>()
            .ToValue(std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording()))
            .CrossContext();
        Bind<IOverlaySpawner>().ToValue(std::make_shared<NoOverlay>()).CrossContext();
        Bind<AnalyticsManager>().ToSingleton().CrossContext();
        Bind<MapLoadedSignal>().ToSingleton().CrossContext();
        Bind<PlayerLevelUpSignal>().ToSingleton().CrossContext();
        MainContext::BindModels(*this);
        Bind<WindowsService>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<Configs> _configs;
};

engine::Object* Build(const std::string& text) {
    engine::World& world = engine::World::Current();
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    engine::Object* obj =
        engine::ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr, nullptr, ctx, "");
    engine::ObjectReader::ResolveFixups(ctx);
    world.ResumeLifecycle();
    world.RunCreation(*obj);
    return obj;
}

// The map: ten facilities in two columns, a camera over them and the player in
// the first processing zone.
class FacilitiesMap {
public:
    explicit FacilitiesMap(bool render) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() /
                                   "assets");
        engine::Templates::ClearCache();
        engine::PhysicsWorld::Install(world);
        engine::Input::SetScreenSize({720, 1280});
        if (render)
            engine::RenderSystem::Install(world, std::make_unique<engine::NullRenderDevice>());
        context = std::make_unique<BenchContext>(world.CreateObject("MainContext"), MakeConfigs());
        context->Start();
        auto maps = context->GetInstance<MapsModel>();
        context->GetInstance<TutorialModel>();
        // Every stack full from its start-up count: as many props as the template's 36 spots.
        for (eFacility type : kFacilities) maps->GetFacilityData(type)->IncomePropsCount = 36;
        Build(R"({"name": "Camera", "position": [0, 48, 12], "rotation": [58, 180, 0],
                  "components": [{"type": "Camera", "FieldOfView": 50}]})");
        for (size_t i = 0; i < kFacilities.size(); ++i) {
            const float x = i % 2 == 0 ? -6.0f : 6.0f;
            const float z = -9.0f * static_cast<float>(i / 2);
            Build(R"({"name": "Facility", "template": "Facilities/MoneyFacility", "position": [)" +
                  std::to_string(x) + ", 0, " + std::to_string(z) +
                  R"(], "overrides": [{"path": "", "type": "FacilitySetup", "Facility": ")" +
                  ToString(kFacilities[i]) + R"("}]})");
        }
        engine::Object* player = world.CreateObject("Player");
        player->transform().SetPosition({-6.0f, 0.0f, 1.3f});
        player->AddComponent<engine::CharacterController>()->SetRadius(0.35f);
        player->AddComponent<Unit>()->SetUnitType(eUnit::Player);
        for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
        for (auto* stack : world.FindAll<FacilityStorageMoney>()) spots += stack->FilledCount();
    }
    ~FacilitiesMap() {
        context.reset();
    }

    engine::World world;
    std::unique_ptr<BenchContext> context;
    int spots = 0;
};

void BM_FacilitiesFrameHeadless(benchmark::State& state) {
    FacilitiesMap map(false);
    for (auto _ : state) map.world.Step(1.0 / 60.0);
    state.counters["filled_spots"] = map.spots;
}
BENCHMARK(BM_FacilitiesFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FacilitiesFrameWithRenderFrame(benchmark::State& state) {
    FacilitiesMap map(true);
    for (auto _ : state) map.world.Step(1.0 / 60.0);
    auto* rs = engine::RenderSystem::Current();
    const engine::RenderFrame& frame = rs->lastFrame();
    int stacks = 0;
    int bundles = 0;
    for (const engine::InstancedDraw& draw : frame.Instanced) {
        if (draw.Mesh != &MoneyBundleMesh::Mesh()) continue;
        ++stacks;
        bundles += static_cast<int>(draw.Matrices.size());
    }
    state.counters["draw_calls"] = rs->device().Stats().DrawCalls;
    state.counters["culled"] = rs->device().Stats().Culled;
    state.counters["bundle_draws"] = stacks;
    state.counters["bundles_drawn"] = bundles;
    state.counters["filled_spots"] = map.spots;
}
BENCHMARK(BM_FacilitiesFrameWithRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

UPTOWN_GAME_BENCHMARK_MAIN()
