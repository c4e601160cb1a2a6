#pragma once

#include "engine/core/Fwd.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FramePacer.h"
#include "game/core/Enums.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class IUrlOpener;
class SqliteSettingsStore;
class Window;
}  // namespace engine

namespace game {

// Turns the command line into a run: where the data lives, how long to run,
// headless or in a window, the touch source, then boots the loader scene.
// The save tools (--dump-save, --export-save, --import-save) run instead of
// the game.
class GameRunner {
public:
    GameRunner();
    ~GameRunner();
    static std::vector<engine::CommandLine::Option> Options();

    bool Configure(const engine::CommandLine& cli, const char* argv0, std::string& error);
    int Run();

private:
    int RunSaveTool();
    int RunGame();
    int InstallInput(engine::World& world);
    bool OpenWindow(engine::World& world);
    int StartWorld();
    double WindowFrame();
    int EndWorld(int code, bool& startOver);
    int EndGame(int code);
    void RunInBrowser();
    double FrameTime(int64_t frame);
    void PaceFrame();

    engine::RunLimits _limits;
    bool _headless = false;
    bool _autoplay = false;
    unsigned long long _seed = 1;
    int _width = 720;
    int _height = 1280;
    std::filesystem::path _dataDir;
    std::string _screenshot;
    std::string _inputFile;
    std::vector<engine::ScriptedInput::Event> _inputEvents;
    int _fps = -1;  // -1: the game's display settings
    bool _vSync = true;
    engine::FramePacer _pacer;
    std::string _reportFile;
    std::string _frameTimesFile;
    std::string _recordFile;
    std::string _saveTool;  // "dump", "export" or "import"
    std::string _saveFile;
    bool _partialImport = false;
    bool _renderPreview = false;
    std::filesystem::path _previewFile;
    eMap _previewMap = eMap::Undefined;
    std::unique_ptr<engine::Window> _window;
    std::chrono::steady_clock::time_point _lastFrame;
    int _browserFrameRate = -2;  // the rate last handed to the browser
    // The run of the World in play; a start over makes the next one.
    std::shared_ptr<engine::SqliteSettingsStore> _store;
    std::shared_ptr<engine::IUrlOpener> _opener;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::App> _app;
    int64_t _frame = 0;
    bool _screenshotFailed = false;
    std::chrono::steady_clock::time_point _started;
};

}  // namespace game
