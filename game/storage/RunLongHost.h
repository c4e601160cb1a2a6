#pragma once

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <vector>

namespace game {

// What a plain object (a model, a manager) runs on the World's run-long host:
// timed routines and per-frame hooks that survive scene changes and end when
// the object goes. Binds to the World that is current at the first use.
class RunLongHost {
public:
    RunLongHost() = default;
    ~RunLongHost();
    RunLongHost(const RunLongHost&) = delete;
    RunLongHost& operator=(const RunLongHost&) = delete;

    // The first segment runs before this returns.
    engine::RoutineHandle Start(engine::Routine routine);
    // Stops the routine if it still runs and clears the handle.
    void Stop(engine::RoutineHandle& handle);

    // Calls `fn` once per frame in `phase` until this host goes.
    void AddHook(engine::Phase phase, std::function<void()> fn);

private:
    engine::World* Bind();
    // The World may be gone already when a test tears its models down late.
    engine::World* LiveWorld() const;

    engine::World* _world = nullptr;
    std::vector<engine::World::HookId> _hooks;
};

}  // namespace game
