#pragma once

#include "support/GameTestConfigs.h"

#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Context;
class MemorySettingsStore;
}  // namespace engine

namespace game::testing {

// What a GameTestWorld is made of. The defaults are the models' world: the
// three small maps over an in-memory store, no physics, no UI.
struct GameTestOptions {
    // The content root: the repository's assets, or, when files are given, a
    // fresh folder holding just these (path under the root -> text).
    std::map<std::string, std::string> files;
    std::optional<uint64_t> seed;  // seeds the random numbers when set
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool physics = false;  // ground physics, stepped before the updates
    bool tweens = false;
    bool ui = false;      // the input phase and the UI event system
    bool scenes = false;  // scene loads build from the scene files
    bool render = false;  // render frames planned through the null device

    // The main context; without it only the window manager (when asked) binds.
    bool context = true;
    std::string view = "MainContext";
    // The models as MainContext binds them, their two signals, the overlay
    // and the notifications model and analytics manager made at once.
    bool models = true;
    std::shared_ptr<Configs> configs = MakeConfigs();        // bound when set
    std::shared_ptr<ConfigsProviderService> configsService;  // bound when set
    engine::SettingsMap committed;                           // what the store starts from
    std::shared_ptr<engine::MemorySettingsStore> store;      // a store of the test's own
    std::shared_ptr<engine::AnalyticsSink> sink;             // a sink of the test's own
    bool startSink = true;                                   // false: events are held
    std::shared_ptr<IOverlaySpawner> overlay;                // default: a TestOverlay
    // The window manager: the windows canvas template under a
    // WindowsManagerContext of its own, made before the main context.
    bool windows = false;
    // The test's own bindings, made in the main context after the common ones.
    std::function<void(engine::Context&)> bind;
    // False: the constructor leaves Start to the test (to place objects first).
    bool start = true;
};

}  // namespace game::testing
