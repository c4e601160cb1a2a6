#include "game/app/GameRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/platform/DataDirectory.h"
#include "game/app/GameInfo.h"

namespace game {

using engine::CommandLine;

std::vector<CommandLine::Option> GameRunner::Options() {
    return {
        {"help", "", "show this help and exit"},
        {"headless", "", "run without a window or GL, at a fixed step"},
        {"frames", "N", "stop after N frames (a clean quit)"},
        {"seconds", "S", "stop after S seconds of game time (a clean quit)"},
        {"seed", "N", "seed of the random generator (default 1)"},
        {"data-dir", "DIR", "where the save and logs live (default $XDG_DATA_HOME/uptown)"},
        {"log-level", "LEVEL", "debug, info, warning, error or off (default info)"},
    };
}

bool GameRunner::Configure(const CommandLine& cli, const char* argv0, std::string& error) {
    _headless = cli.Has("headless");
    if (cli.Has("frames")) {
        long long n = 0;
        if (!cli.GetInt("frames", n, error)) return false;
        if (n < 0) return error = "option '--frames' must not be negative", false;
        _limits.frames = n;
    }
    if (cli.Has("seconds")) {
        double s = 0;
        if (!cli.GetDouble("seconds", s, error)) return false;
        if (s < 0) return error = "option '--seconds' must not be negative", false;
        _limits.seconds = s;
    }
    if (cli.Has("seed")) {
        long long n = 0;
        if (!cli.GetInt("seed", n, error)) return false;
        _seed = static_cast<unsigned long long>(n);
    }
    if (cli.Has("log-level")) {
        engine::LogLevel level;
        if (!engine::Log::ParseLevel(cli.Get("log-level"), level)) {
            error = "option '--log-level' must be debug, info, warning, error or off";
            return false;
        }
        engine::Log::SetLevel(level);
    }
    _dataDir = cli.Has("data-dir") ? std::filesystem::path(cli.Get("data-dir"))
                                   : engine::DataDirectory::Default("uptown");
    engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(argv0));
    return true;
}

int GameRunner::Run() {
    std::string error;
    if (!engine::DataDirectory::Ensure(_dataDir, error)) {
        engine::Log::Error(error);
        return 1;
    }
    engine::Random::Seed(_seed);
    engine::World world;
    world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
    world.scenes().onLoadFailed = [&world](const std::string& message) { world.Fail(message); };
    engine::Log::Info(kGameTitle, " ", GameVersion(), " starting");
    world.scenes().LoadScene("Main_Loader");
    engine::App app(world);
    return app.RunHeadless(_limits);
}

}  // namespace game
