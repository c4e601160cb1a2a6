#pragma once

#include "engine/core/Fwd.h"

#include <cstdint>
#include <functional>

namespace engine {

// Limits of a run; a run that reaches one ends cleanly (a quit).
struct RunLimits {
    int64_t frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1;  // stop after this much game time (-1: no limit)
    double fixedStep = 1.0 / 60.0;
};

// The outer loop: steps the World until it asks to quit or a limit is
// reached, then raises Application::quitting() once.
class App {
public:
    explicit App(World& world) : _world(world) {}

    // No window and no GL: every frame is exactly fixedStep long, so a run
    // with the same seed and input is the same run.
    int RunHeadless(const RunLimits& limits);

    // Called once per frame before the World steps; a windowed driver polls
    // its events here and returns the frame time it measured (or <0 to quit).
    using FrameSource = std::function<double()>;
    int Run(const RunLimits& limits, const FrameSource& source);

    // One frame of a run, for a driver that cannot block (the browser calls
    // it once per animation frame): false once the run is over, and then
    // Finish() ends it. Run() is these two in a loop.
    bool Frame(const RunLimits& limits, const FrameSource& source);
    int Finish();

private:
    bool LimitReached(const RunLimits& limits, int64_t frames) const;
    void Quit();
    World& _world;
    int64_t _frames = 0;
};

}  // namespace engine
