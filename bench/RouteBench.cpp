// The bot's way-finding on the mansion as it stands on arrival (the food
// garden shut): reading the map's colliders into the grid, which happens once
// per map and when a gate opens, and one plan from the arrival to the kitchen
// round the garden, which happens when the bot's target changes.
#include "GameBenchMain.h"
#include "game/autoplay/BotPathfinder.h"
#include "game/autoplay/BotRoute.h"
#include "support/RepositoryAssets.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace game;

namespace {

struct Mansion {
    Mansion() {
        engine::Resources::SetRoot(testing_support::RepositoryAssets());
        world.SuspendLifecycle();
        built = engine::ObjectReader::BuildScene("MAP_Mansion", scene, error);
    }
    ~Mansion() {
        world.DestroySceneObjects(scene);
        world.ResumeLifecycle();
    }
    engine::World world;
    engine::Scene scene{"MAP_Mansion"};
    bool built = false;
    std::string error;
};

void BM_ReadTheMansionIntoTheGrid(benchmark::State& state) {
    Mansion mansion;
    if (!mansion.built) {
        state.SkipWithError(mansion.error.c_str());
        return;
    }
    BotPathfinder finder;
    for (auto _ : state) {
        finder.Build(BotRoute::Obstacles(mansion.world), 0.45f);
        benchmark::DoNotOptimize(finder.width());
    }
    state.counters["cells"] = finder.width() * finder.height();
}
BENCHMARK(BM_ReadTheMansionIntoTheGrid)->Unit(benchmark::kMicrosecond);

void BM_PlanFromTheArrivalToTheKitchen(benchmark::State& state) {
    Mansion mansion;
    if (!mansion.built) {
        state.SkipWithError(mansion.error.c_str());
        return;
    }
    BotPathfinder finder;
    finder.Build(BotRoute::Obstacles(mansion.world), 0.45f);
    BotPathfinder::Plan plan;
    for (auto _ : state) {
        plan = finder.Find({0, -27}, {-3.35f, 24}, 0.5f);
        benchmark::DoNotOptimize(plan.waypoints.data());
    }
    state.counters["expanded"] = plan.expanded;
    state.counters["waypoints"] = static_cast<double>(plan.waypoints.size());
}
BENCHMARK(BM_PlanFromTheArrivalToTheKitchen)->Unit(benchmark::kMicrosecond);

}  // namespace

UPTOWN_GAME_BENCHMARK_MAIN();
