// Ten money facilities placed from the shipped template, every stack full and
// the player working one of them: the headless cost of a frame (zones,
// routines, flights, physics, tweens), and of a frame that also builds the
// render frame and plans it through the null device, with that frame's
// draw calls (each stack is one instanced call).
#include "GameBenchMain.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/MoneyBundleMesh.h"
#include "game/model/FacilityData.h"
#include "game/model/MapsModel.h"
#include "game/model/config/Configs.h"
#include "game/ui/windows/WindowsService.h"
#include "game/units/Unit.h"
#include "support/GameTestWorld.h"
#include "support/NoOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>

using namespace game;
using game::testing::FRAME;

namespace {

constexpr std::array<eFacility, 10> kFacilities{
    eFacility::Mansion_Production_Building_1, eFacility::Mansion_Production_Building_2,
    eFacility::Mansion_Production_Building_3, eFacility::Mansion_Production_Drinks_1,
    eFacility::Mansion_Production_Drinks_2,   eFacility::Mansion_Production_Drinks_3,
    eFacility::Mansion_Production_Food_1,     eFacility::Mansion_Production_Food_2,
    eFacility::Mansion_Production_Food_3,     eFacility::Mansion_Idle_Vault,
};

std::shared_ptr<Configs> MakeConfigs() {
    using game::testing::Static;
    auto configs = std::make_shared<Configs>();
    MapInfo mansion;
    mansion.MapType = eMap::Mansion;
    mansion.LevelForNextMap = 99;
    mansion.SetXpReqiorementFormula(Static(1000));
    for (eFacility type : kFacilities) {
        FacilityInfo info =
            game::testing::MakeFacility(type, eFacilityReward::Money, 2, 25, Static(500), 10);
        info.IdleFacility = type == eFacility::Mansion_Idle_Vault;
        mansion.Facilities.push_back(info);
    }
    configs->Maps.DefaultMap = eMap::Mansion;
    configs->Maps.Maps = {mansion};
    configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 1, 0, 0}});
    configs->PlayerParameters.PlayerHungerAffect = engine::Curve({{0, 1, 0, 0}});
    return configs;
}

// The game test world with ground physics and, when asked, render frames
// planned through the null device; a window service for the upgrade zones.
game::testing::GameTestOptions MapOptions(bool render) {
    game::testing::GameTestOptions options;
    options.logLevel = engine::LogLevel::Warning;
    options.physics = true;
    options.render = render;
    options.configs = MakeConfigs();
    options.configsService = game::testing::ShippedConfigsService();
    options.startSink = false;
    options.overlay = std::make_shared<game::testing::NoOverlay>();
    options.bind = [](engine::Context& c) {
        c.Bind<WindowsService>().ToSingleton().CrossContext();
    };
    return options;
}

// The map: ten facilities in two columns, a camera over them and the player in
// the first processing zone.
class FacilitiesMap {
public:
    explicit FacilitiesMap(bool render) : run(MapOptions(render)) {
        auto maps = run.Get<MapsModel>();
        // Every stack full from its start-up count: as many props as the template's 36 spots.
        for (eFacility type : kFacilities) maps->GetFacilityData(type)->IncomePropsCount = 36;
        run.Build(nlohmann::json::parse(
            R"({"name": "Camera", "position": [0, 48, 12], "rotation": [58, 180, 0],
                "components": [{"type": "Camera", "FieldOfView": 50}]})"));
        for (size_t i = 0; i < kFacilities.size(); ++i) {
            const float x = i % 2 == 0 ? -6.0f : 6.0f;
            const float z = -9.0f * static_cast<float>(i / 2);
            run.Build(nlohmann::json::parse(
                R"({"name": "Facility", "template": "Facilities/MoneyFacility", "position": [)" +
                std::to_string(x) + ", 0, " + std::to_string(z) +
                R"(], "overrides": [{"path": "", "type": "FacilitySetup", "Facility": ")" +
                ToString(kFacilities[i]) + R"("}]})"));
        }
        engine::Object* player = run.world.CreateObject("Player");
        player->transform().SetPosition({-6.0f, 0.0f, 1.3f});
        player->AddComponent<engine::CharacterController>()->SetRadius(0.35f);
        player->AddComponent<Unit>()->SetUnitType(eUnit::Player);
        for (int i = 0; i < 120; ++i) run.world.Step(FRAME);
        for (auto* stack : run.world.FindAll<FacilityStorageMoney>()) spots += stack->FilledCount();
    }

    game::testing::GameTestWorld run;
    int spots = 0;
};

void BM_FacilitiesFrameHeadless(benchmark::State& state) {
    FacilitiesMap map(false);
    for (auto _ : state) map.run.world.Step(FRAME);
    state.counters["filled_spots"] = map.spots;
}
BENCHMARK(BM_FacilitiesFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FacilitiesFrameWithRenderFrame(benchmark::State& state) {
    FacilitiesMap map(true);
    for (auto _ : state) map.run.world.Step(FRAME);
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
