#pragma once

#include "engine/core/Fwd.h"

#include <filesystem>
#include <memory>

namespace game {

// What the runner opened for this run and the contexts hand on: the settings
// store, the analytics sink and the web-address opener. Without a runner
// (tests, tools) they are in-memory twins made on first use.
class RunEnvironment {
public:
    static std::shared_ptr<engine::ISettingsStore> Store();
    static std::shared_ptr<engine::AnalyticsSink> Analytics();
    static std::shared_ptr<engine::IUrlOpener> UrlOpener();
    static void Set(std::shared_ptr<engine::ISettingsStore> store,
                    std::shared_ptr<engine::AnalyticsSink> analytics,
                    std::shared_ptr<engine::IUrlOpener> opener = nullptr);
    static void Reset();
};

}  // namespace game
