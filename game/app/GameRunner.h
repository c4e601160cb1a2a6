#pragma once

#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// Turns the command line into a run: where the data lives, how long to run,
// headless or in a window, then boots the loader scene.
class GameRunner {
public:
    static std::vector<engine::CommandLine::Option> Options();

    bool Configure(const engine::CommandLine& cli, const char* argv0, std::string& error);
    int Run();

private:
    engine::RunLimits _limits;
    bool _headless = false;
    unsigned long long _seed = 1;
    std::filesystem::path _dataDir;
};

}  // namespace game
