#pragma once

#include "engine/data/FieldRegistry.h"
#include "game/app/GameComponents.h"

#include <benchmark/benchmark.h>

// The main of a benchmark that builds game scenes: component types are known
// before the first scene or template is read.
#define UPTOWN_GAME_BENCHMARK_MAIN()                                      \
    int main(int argc, char** argv) {                                     \
        game::RegisterGameComponents(engine::FieldRegistry::Get());       \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
