/*
 * Starts the program: reads the options, registers the components, then configures and runs the
 * game. The exit code is 2 for bad options or a failed configuration, 0 for help, and otherwise
 * whatever Run returns.
 */
#include "engine/core/Log.h"
#include "engine/data/FieldRegistry.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HeapTuning.h"
#include "game/app/GameComponents.h"
#include "game/app/GameRunner.h"

#include <cstdio>

int main(int argc, char** argv) {
    engine::HeapTuning::KeepFreedMemoryForReuse();
    engine::CommandLine cli(game::GameRunner::Options());
    std::string error;
    if (!cli.Parse(argc, argv, error)) {
        std::fprintf(stderr, "uptown: %s\n", error.c_str());
        return 2;
    }
    // Help is answered before any component is registered or a runner exists.
    if (cli.Has("help")) {
        std::printf("%s", cli.Help("usage: uptown [options]").c_str());
        return 0;
    }
    game::RegisterGameComponents(engine::FieldRegistry::Get());
    game::GameRunner runner;
    if (!runner.Configure(cli, argv[0], error)) {
        std::fprintf(stderr, "uptown: %s\n", error.c_str());
        return 2;
    }
    return runner.Run();
}
