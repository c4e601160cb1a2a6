/*
 * Times the fixed cost of one World::Step over 10,000 components with an empty Update, over 10,000
 * routines that each wait one frame at a time, and over a world with nothing in it.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Empty : public Component {
protected:
    void Update() override {}
};

Routine WaitForever() {
    // Never returns, so the same 10,000 routines are still waiting however many frames the
    // benchmark runs.
    for (;;) co_await NextFrame{};
}

void BM_Frame10kEmptyUpdates(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<Empty>();
    // One frame runs untimed, so first-frame work stays out of the figures.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

void BM_Frame10kRoutinesWaitingOneFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.StartRoutine(WaitForever());
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame10kRoutinesWaitingOneFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
