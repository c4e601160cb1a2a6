#pragma once

#include "engine/core/Fwd.h"

#include <memory>

namespace game {

// What the runner opened for a run and the contexts hand on: the settings
// store, the analytics sink and the web-address opener. The runner gives its
// World one (World::Own); a World without one (tests, tools) gets in-memory
// twins on first use of World::Service<RunEnvironment>().
class RunEnvironment {
public:
    // In-memory twins: a memory store, a recording sink, a fake opener.
    RunEnvironment();
    // A null part is replaced by its twin.
    RunEnvironment(std::shared_ptr<engine::ISettingsStore> store,
                   std::shared_ptr<engine::AnalyticsSink> analytics,
                   std::shared_ptr<engine::IUrlOpener> opener = nullptr);

    const std::shared_ptr<engine::ISettingsStore>& Store() const { return _store; }
    const std::shared_ptr<engine::AnalyticsSink>& Analytics() const { return _analytics; }
    const std::shared_ptr<engine::IUrlOpener>& UrlOpener() const { return _opener; }

private:
    std::shared_ptr<engine::ISettingsStore> _store;
    std::shared_ptr<engine::AnalyticsSink> _analytics;
    std::shared_ptr<engine::IUrlOpener> _opener;
};

}  // namespace game
