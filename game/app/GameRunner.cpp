#include "game/app/GameRunner.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/FrameTimeLog.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebMainLoop.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowTouchSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/UISystem.h"
#include "game/app/GameInfo.h"
#include "game/app/MapPreviewTool.h"
#include "game/app/RunEnvironment.h"
#include "game/app/SaveTools.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/model/config/ConfigsServiceBase.h"
#include "game/storage/StartOverRequest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace game {

using engine::CommandLine;

namespace {
// A run that would only find out at its end that its output cannot be
// written is refused at the start instead. The probe appends nothing and
// removes a file it had to create.
bool CanWrite(const std::string& option, const std::string& path, std::string& error) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (std::filesystem::is_directory(path, ec)) {
        error = "option '--" + option + "': " + path + " is a folder";
        return false;
    }
    if (!std::ofstream(path, std::ios::app)) {
        error = "option '--" + option + "': cannot write " + path;
        return false;
    }
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}
}  // namespace

GameRunner::GameRunner() = default;
GameRunner::~GameRunner() = default;

std::vector<CommandLine::Option> GameRunner::Options() {
    return {
        {"help", "", "show this help and exit"},
        {"headless", "", "run without a window or GL, at a fixed step"},
        {"frames", "N", "stop after N frames (a clean quit)"},
        {"seconds", "S", "stop after S seconds of game time (a clean quit)"},
        {"seed", "N", "seed of the random generator (default 1)"},
        {"data-dir", "DIR", "where the save and logs live (default $XDG_DATA_HOME/uptown)"},
        {"log-level", "LEVEL", "debug, info, warning, error or off (default info)"},
        {"assets", "DIR", "the content folder (default: the assets folder beside the program)"},
        {"window", "WxH", "window size in pixels (default 720x1280)"},
        {"fps", "N",
         "frames per second of a windowed run, over the game's setting (0: uncapped; headless "
         "runs are never held back)"},
        {"screenshot", "FILE", "write a PNG of the last frame (needs a window; works offscreen)"},
        {"input", "FILE", "play a scripted timeline of touches and keys (JSON)"},
        {"autoplay", "", "a bot plays, through the same touches a finger makes"},
        {"report", "FILE",
         "with --autoplay: write a CSV row per game minute (map, level, XP, money, needs, "
         "facilities)"},
        {"record-input", "FILE", "with --autoplay: write the bot's touches as an --input timeline"},
        {"frame-times", "FILE",
         "write each frame's wall and main-thread CPU time in microseconds (for benchmarks)"},
        {"dump-save", "", "print every stored value as one JSON object and exit"},
        {"export-save", "FILE", "write the save to FILE as JSON and exit"},
        {"import-save", "FILE",
         "check and restore a save written by --export-save, then exit (the save it replaces "
         "is kept as settings.db.before-import-N.json in the data folder)"},
        {"render-preview", "MAP",
         "draw the next-map popup's picture of MAP (Beggar, Flats or Mansion) from its overview "
         "point into --out, then exit (needs GL, not a display)"},
        {"out", "FILE", "with --render-preview: the PNG to write"},
        {"partial", "",
         "with --import-save: restore only the records the file holds and keep the others "
         "(without it, a file that lacks a record is refused)"},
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
    if (cli.Has("window")) {
        std::string w = cli.Get("window");
        int width = 0, height = 0;
        char tail = 0;
        if (std::sscanf(w.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 64 ||
            height < 64 || width > 8192 || height > 8192) {
            error = "option '--window' needs a size like 720x1280, not '" + w + "'";
            return false;
        }
        _width = width;
        _height = height;
    }
    if (cli.Has("fps")) {
        long long n = 0;
        if (!cli.GetInt("fps", n, error)) return false;
        if (n < 0 || n > 1000) return error = "option '--fps' must be 0 to 1000", false;
        _fps = static_cast<int>(n);
    }
    _screenshot = cli.Get("screenshot");
    _inputFile = cli.Get("input");
    // A bad timeline is refused before anything of the save is touched.
    if (!_inputFile.empty() && !engine::ScriptedInput::Load(_inputFile, _inputEvents, error))
        return error = "option '--input': " + error, false;
    _autoplay = cli.Has("autoplay");
    _reportFile = cli.Get("report");
    if (!_reportFile.empty() && !_autoplay)
        return error = "option '--report' needs --autoplay", false;
    _recordFile = cli.Get("record-input");
    _frameTimesFile = cli.Get("frame-times");
    if (!_recordFile.empty() && !_autoplay)
        return error = "option '--record-input' needs --autoplay", false;
    if (_headless && !_screenshot.empty()) {
        error =
            "option '--screenshot' needs a window (drop --headless; SDL_VIDEODRIVER=offscreen "
            "needs no display)";
        return false;
    }
    if (!_screenshot.empty() && !CanWrite("screenshot", _screenshot, error)) return false;
    if (!_reportFile.empty() && !CanWrite("report", _reportFile, error)) return false;
    if (!_recordFile.empty() && !CanWrite("record-input", _recordFile, error)) return false;
    int tools = cli.Has("dump-save") + cli.Has("export-save") + cli.Has("import-save");
    if (tools > 1) return error = "use one of --dump-save, --export-save, --import-save", false;
    if (cli.Has("dump-save")) _saveTool = "dump";
    if (cli.Has("export-save")) _saveTool = "export", _saveFile = cli.Get("export-save");
    if (cli.Has("import-save")) _saveTool = "import", _saveFile = cli.Get("import-save");
    _partialImport = cli.Has("partial");
    if (_partialImport && _saveTool != "import")
        return error = "option '--partial' needs --import-save", false;
    if (cli.Has("render-preview")) {
        if (!MapPreviewTool::ParseMap(cli.Get("render-preview"), _previewMap, error)) {
            error = "option '--render-preview': " + error;
            return false;
        }
        if (cli.Get("out").empty())
            return error = "option '--render-preview' needs --out FILE", false;
        if (_headless || !_saveTool.empty()) {
            error =
                "option '--render-preview' draws with GL and runs alone (no --headless, no "
                "save tool)";
            return false;
        }
        _previewFile = cli.Get("out");
        _renderPreview = true;
    } else if (cli.Has("out")) {
        return error = "option '--out' needs --render-preview", false;
    }
    _dataDir = cli.Has("data-dir") ? std::filesystem::path(cli.Get("data-dir"))
                                   : engine::DataDirectory::Default("uptown");
    if (cli.Has("assets")) {
        std::filesystem::path root = cli.Get("assets");
        std::error_code ec;
        if (!std::filesystem::is_directory(root / "Scenes", ec)) {
            error = "option '--assets' needs a content folder with Scenes/ in it, not '" +
                    root.string() + "'";
            return false;
        }
        engine::Resources::SetRoot(root);
    } else {
        engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(argv0));
    }
    return true;
}

int GameRunner::Run() {
    std::string error;
    // The picture reads nothing of the save, so it needs no data folder.
    if (_renderPreview) {
        if (!MapPreviewTool::CanWrite(_previewFile, error)) {
            engine::Log::Error("no preview drawn: ", error);
            return 1;
        }
        return MapPreviewTool::Render(_previewMap, _previewFile);
    }
    // Reading a save that is not there must not leave an empty one behind.
    if (_saveTool == "dump" || _saveTool == "export") {
        std::error_code ec;
        if (!std::filesystem::is_directory(_dataDir, ec)) {
            engine::Log::Error("no save in ", _dataDir.string(), ": the folder does not exist");
            return 1;
        }
        if (!std::filesystem::exists(_dataDir / "settings.db", ec) &&
            !std::filesystem::exists(_dataDir / "settings.db.bak", ec)) {
            engine::Log::Error("no save in ", _dataDir.string(), ": it holds no settings.db");
            return 1;
        }
    }
    if (!engine::DataDirectory::Ensure(_dataDir, error)) {
        engine::Log::Error(error);
        return 1;
    }
    return _saveTool.empty() ? RunGame() : RunSaveTool();
}

int GameRunner::RunSaveTool() {
    engine::SqliteSettingsStore store;
    const bool writable = store.Open(_dataDir, SaveTools::RecordParses);
    // Printing and exporting only read: a save that cannot be written still serves.
    const bool readOnly = _saveTool == "dump" || _saveTool == "export";
    if (!writable && !(readOnly && store.Loaded())) {
        engine::Log::Error("the save in ", _dataDir.string(), " cannot be opened");
        return 1;
    }
    if (_saveTool == "dump") return SaveTools::Dump(store, stdout);
    if (_saveTool == "export") return SaveTools::Export(store, _saveFile);
    // The ranges of levels and needs come from the balance the game plays with.
    const ConfigsServiceBase configs;
    if (!configs.All()) {
        engine::Log::Error("save not restored: the configuration does not read: ", configs.error());
        return 1;
    }
    SaveTools::ImportOptions options;
    options.Partial = _partialImport;
    options.BackupFolder = _dataDir;
    return SaveTools::Import(store, _saveFile, *configs.All(), options);
}

// The touch sources in the order they are polled: the window's own events,
// the bot, the scripted timeline. 0, or the exit code of the run.
int GameRunner::InstallInput(engine::World& world) {
    engine::Input::SetScreenSize(glm::vec2(_width, _height));
    auto& input = engine::InputSystem::Install(world);
    engine::UISystem::Install(world);
    if (!_headless && !OpenWindow(world)) return 1;
    // Headless runs and tests keep the recorder; a window plays to the device,
    // except an offscreen one (screenshots, tools): nobody listens there.
    if (!_headless && _window->VideoDriver() != "offscreen") engine::Audio::OpenDevice();
    if (_autoplay) {
        AutoplayBot::Options options;
        options.reportFile = _reportFile;
        options.recordFile = _recordFile;
        input.AddSource(std::make_shared<AutoplayBot>(options));
    }
    if (!_inputFile.empty()) {
        input.AddSource(std::make_shared<engine::ScriptedInput>(
            std::move(_inputEvents),
            [](const std::string& name) { return engine::UISystem::Current()->Locate(name); },
            [&world](const std::string& message) { world.Fail(message); }));
    }
    return 0;
}

bool GameRunner::OpenWindow(engine::World& world) {
    engine::WindowOptions options;
    options.Width = _width;
    options.Height = _height;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is GLES 3.0; the window takes the size the page gave its canvas.
    options.Gles = true;
    if (glm::ivec2 page = engine::WebPage::CanvasSize(); page.x > 0 && page.y > 0)
        options.Width = page.x, options.Height = page.y;
#endif
    std::string error;
    // A start over keeps the window the game already shows.
    if (!_window) _window = engine::Window::Create(options, &error);
    if (!_window) {
        engine::Log::Error("no window: ", error, " (use --headless to run without one)");
        return false;
    }
    auto device = engine::GlRenderDevice::Create();
    if (!device) {
        engine::Log::Error("no GL renderer could be made");
        return false;
    }
    glm::ivec2 size = _window->DrawableSize();
    engine::Input::SetScreenSize(glm::vec2(size));
    engine::RenderSystem::Install(world, std::move(device));
    engine::Window* window = _window.get();
    engine::InputSystem::Current()->AddSource(std::make_shared<engine::WindowTouchSource>(
        world, [window](std::vector<engine::WindowEvent>& out) { window->PollEvents(out); }));
    return true;
}

// The time of one frame of a windowed run, measured (and capped, so a stall
// does not jump the game).
double GameRunner::FrameTime(int64_t frame) {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    if (frame == 0 || dt <= 0) dt = 1.0 / 60.0;
    return std::min(dt, 0.1);
}

// The display settings the game asked for (the loader's, the player's frame
// rate), unless the command line chose a rate.
void GameRunner::PaceFrame() {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the loop; only the rate is passed on.
    const int rate = _fps >= 0 ? _fps : engine::DisplaySettings::targetFrameRate();
    if (rate != _browserFrameRate) {
        _browserFrameRate = rate;
        engine::WebMainLoop::SetFrameRate(rate);
    }
    return;
#endif
    if (engine::DisplaySettings::vSync() != _vSync) {
        _vSync = engine::DisplaySettings::vSync();
        _window->SetVSync(_vSync);
    }
    _pacer.SetTargetFrameRate(_fps >= 0 ? _fps : engine::DisplaySettings::targetFrameRate());
    _pacer.Wait();
}

int GameRunner::RunGame() {
    engine::Random::Seed(_seed);
    _store = std::make_shared<engine::SqliteSettingsStore>();
    if (!_store->Open(_dataDir, SaveTools::RecordParses))
        engine::Log::Warning("the save cannot be written for now; playing on and retrying");
    // A headless run opens no browser: it gets the recording opener.
    if (!_headless) _opener = std::make_shared<engine::SystemUrlOpener>();
#ifdef __EMSCRIPTEN__
    if (!_headless) RunInBrowser();
#endif

    int code = 0;
    // A start over ends the World with every model's last save written; the
    // game then starts again as it does here, on the fresh save.
    for (;;) {
        if (int failed = StartWorld()) return failed;
        if (_headless) {
            code = _app->RunHeadless(_limits);
        } else {
            code = _app->Run(_limits, [this] { return WindowFrame(); });
        }
        bool startOver = false;
        code = EndWorld(code, startOver);
        if (!startOver) break;
    }
    return EndGame(code);
}

int GameRunner::StartWorld() {
    _world = std::make_unique<engine::World>();
    engine::World& world = *_world;
    world.Own(std::make_unique<RunEnvironment>(
        _store, std::make_shared<engine::AnalyticsSink>(_dataDir), _opener));
    world.scenes().SetBuilder(engine::ObjectReader::BuildScene);
    world.scenes().onLoadFailed = [&world](const std::string& message) { world.Fail(message); };
    world.AddHook(engine::Phase::EndOfFrame, [store = _store] { store->CommitFrame(); });
    if (int failed = InstallInput(world)) {
        _world.reset();
        return failed;
    }
    if (!_frameTimesFile.empty()) engine::FrameTimeLog::Install(world, _frameTimesFile);
    engine::Log::Info(kGameTitle, " ", GameVersion(), " starting", _headless ? " headless" : "");
    world.scenes().LoadScene("Main_Loader");
    _app = std::make_unique<engine::App>(world);
    _frame = 0;
    _screenshotFailed = false;
    _started = std::chrono::steady_clock::now();
    return 0;
}

// One frame's start in a window: the screenshot wish of the last frame, the
// previous frame shown and paced, and the time this one takes.
double GameRunner::WindowFrame() {
    double dt = FrameTime(_frame);
    bool last = (_limits.frames >= 0 && _frame + 1 >= _limits.frames) ||
                (_limits.seconds >= 0 && engine::Time::time() + dt + 1e-9 >= _limits.seconds);
    if (last && !_screenshot.empty()) {
        auto* rs = engine::RenderSystem::Current();
        glm::ivec2 size = _window->DrawableSize();
        std::string path = _screenshot;
        rs->AfterNextRender([this, path, size] {
            if (engine::Screenshot::Save(path, size))
                engine::Log::Info("screenshot written: ", path);
            else
                _screenshotFailed = true;
        });
    }
    if (_frame > 0) {
        _window->Present();
        PaceFrame();
    }
    ++_frame;
    return dt;
}

int GameRunner::EndWorld(int code, bool& startOver) {
    if (!_headless) {
        if (_screenshotFailed) {
            engine::Log::Error("the screenshot could not be written to ", _screenshot);
            if (code == 0) code = 1;
        }
        // How the frames went, for anyone tuning content or the renderer.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
        if (auto* rs = engine::RenderSystem::Current(); rs && _frame > 0) {
            const engine::RenderStats& stats = rs->device().Stats();
            engine::Log::Info("drew ", _frame, " frames in ", seconds, " s (",
                              seconds * 1000.0 / static_cast<double>(_frame),
                              " ms each); the last had ", stats.DrawCalls, " draw calls and ",
                              stats.Triangles, " triangles");
        }
    }
    startOver = code == 0 && _world->Service<StartOverRequest>().Requested();
    _app.reset();
    _world.reset();
    if (!startOver) return code;
    // The quit save of the models ran inside the loop's end, and the World
    // is gone, so nothing writes the old game again; keep it.
    startOver = false;
    if (!_store->Flush()) {
        engine::Log::Error("not started over: the last changes could not be saved: ",
                           _store->LastCommitError());
        return 1;
    }
    std::filesystem::path backup;
    std::string error;
    if (!SaveTools::StartOver(*_store, _dataDir, backup, error)) {
        engine::Log::Error("not started over: ", error);
        return 1;
    }
    engine::Log::Info("starting over; the old game is kept in ", backup.string(),
                      " (--import-save brings it back)");
    startOver = true;
    return code;
}

#ifdef __EMSCRIPTEN__
// The browser calls one frame at a time; the World and the run live on
// between the calls, and a start over makes the next World in between.
void GameRunner::RunInBrowser() {
    if (StartWorld() != 0) std::exit(EndGame(1));
    // A hidden page gets no frames until it is shown again: the pause save
    // is written, and handed to the browser's storage, right away.
    engine::WebPage::OnVisibilityChanged([this](bool shown) {
        if (!_world) return;
        engine::Application::pauseChanged().Raise(!shown);
        if (shown) return;
        _store->CommitFrame();
        engine::WebPage::SyncStorage();
    });
    engine::WebMainLoop::Run([this] {
        const int64_t commits = _store->CommitCount();
        bool running = _app->Frame(_limits, [this] { return WindowFrame(); });
        if (_store->CommitCount() != commits) engine::WebPage::SyncStorage();
        if (running) return true;
        bool startOver = false;
        int code = EndWorld(_app->Finish(), startOver);
        if (startOver && StartWorld() == 0) return true;
        code = EndGame(startOver ? 1 : code);
        engine::WebPage::SyncStorage();
        engine::Log::Info("the game has ended (", code, ")");
        return false;
    });
}
#endif

int GameRunner::EndGame(int code) {
    // The quit save of the models ran inside the loop's end; write it out.
    if (!_store->Flush())
        engine::Log::Error("the last changes could not be saved: ", _store->LastCommitError());
    _window.reset();
    return code;
}

}  // namespace game
