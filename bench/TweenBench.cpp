/*
 * Times one 1/60 second step of a world that holds 10000 running tweens of one sort, beside an
 * empty world as the baseline. A last benchmark times stopping and restarting the tweens of one
 * target among that many. Objects and tweens are set up before the timed loops, so creating them
 * is not counted.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr float kForever = 1e6f;  // long enough that no tween ends while measured

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    TweenManager::Install(world);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_Frame10kFloatTweens(benchmark::State& state) {
    World world;
    // Sized once and never grown: the tweens keep pointers to the elements, which a reallocation
    // would leave dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kForever);
    }
    // One step before timing keeps the work of the tweens' first frame out of the result.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame10kFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_Frame10kPositionTweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        Tweens::Move(world.CreateObject("o")->transform(), {1, 2, 3}, kForever);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame10kPositionTweens)->Unit(benchmark::kMicrosecond);

void BM_Frame10kPunchScales(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        Tweens::PunchScale(world.CreateObject("o")->transform(), glm::vec3(0.2f), kForever, 4, 1);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame10kPunchScales)->Unit(benchmark::kMicrosecond);

// Stopping one target's tweens scans every running tween.
void BM_StopAndRestartOneTargetAmong10k(benchmark::State& state) {
    World world;
    std::vector<Transform*> targets;
    for (int i = 0; i < kTweens; ++i) {
        targets.push_back(&world.CreateObject("o")->transform());
        Tweens::Scale(*targets.back(), 2.0f, kForever);
    }
    size_t next = 0;
    for (auto _ : state) {
        // Goes round the targets in turn, so the stopped tween is not at one fixed place in the
        // list.
        Transform& t = *targets[next++ % targets.size()];
        Tweens::Kill(t, true);
        // Replaces the tween just stopped, which keeps the number of running tweens the same for
        // the next pass.
        Tweens::Scale(t, 2.0f, kForever);
    }
}
BENCHMARK(BM_StopAndRestartOneTargetAmong10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
