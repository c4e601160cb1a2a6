#pragma once

#include "support/GameTestOptions.h"
#include "support/TempDir.h"
#include "support/TestContext.h"
#include "support/TestFrame.h"
#include "support/TestOverlay.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/MemorySettingsStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

// A run of the game for the tests and the benchmarks: a World with the engine
// services the options ask for, and a main context that binds the models as
// MainContext does (through MainContext::BindModels) over the headless twins:
// an in-memory store, a recording analytics sink, a fake URL opener.
// Process-wide state is set before the World is made and put back after it
// has gone. Frames are 1/60 s of game time.
class GameTestWorld {
public:
    GameTestWorld();
    explicit GameTestWorld(GameTestOptions options);
    ~GameTestWorld();
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    // Makes the window manager and the main context, then the models all at
    // once, as a running game has them. The constructor calls it unless
    // options.start is false.
    void Start();
    // Ends the run as closing the app would: the contexts go, and their
    // objects stop now (routines end) and are destroyed at the end of the frame.
    void Stop();
    // Stop, then Start on what the store committed (or on the test's own store).
    void Restart();

    // A further context over a new object, started now; it goes at Stop.
    engine::Context& AddContext(const std::string& view, TestContext::Bindings bindings);

    // From the main context; null before Start.
    template <class T>
    std::shared_ptr<T> Get() {
        return context->GetInstance<T>();
    }

    // Steps frames, committing the store at the end of each, as the frame loop does.
    void Step(int frames = 1, double delta = FRAME);
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME + 0.5)); }
    // Steps until the predicate holds or `limit` frames have gone; the frames taken.
    template <class Pred>
    int StepUntil(Pred pred, int limit = 1200) {
        int frames = 0;
        while (!pred() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    std::string Stored(std::string_view key) const { return store->GetString(key); }

    // Builds an object from JSON as a scene load does ("#id" references
    // resolved, then the lifecycle runs). Bad data throws, and the world is
    // left as it was before the call.
    engine::Object* Build(const nlohmann::json& data, engine::Transform* parent = nullptr);

    // The content root the run reads templates and resources from.
    std::filesystem::path content() const;

private:
    // Set first and put back last, after the World has gone.
    class ProcessState {
    public:
        ProcessState(const std::filesystem::path& root, const GameTestOptions& options);
        ~ProcessState();
    };

    static std::unique_ptr<testing_support::TempDir> MakeContent(const GameTestOptions& options);
    void BindRun(engine::Context& context);

    // Member order matters: the content folder and the process state come
    // before the World, so they are set up before it and put back after it.
public:
    GameTestOptions options;

private:
    std::unique_ptr<testing_support::TempDir> _content;
    ProcessState _process;

public:
    engine::World world;
    std::shared_ptr<Configs> configs;  // the bound balance data; the models read it live
    // Replaced at Restart, unless it is the test's own.
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::AnalyticsSink> sink;  // made by each Start, unless the test's own
    std::shared_ptr<TestOverlay> overlay;         // made by each Start
    std::shared_ptr<engine::FakeUrlOpener> opener;
    engine::Object* windowsCanvas = nullptr;   // with options.windows, until Stop
    std::unique_ptr<engine::Context> context;  // the main context; null before Start

private:
    std::unique_ptr<engine::Context> _windows;
    std::vector<std::unique_ptr<engine::Context>> _added;
    std::vector<engine::Ref<engine::Object>> _views;
};

}  // namespace game::testing
