/*
 * Runs the World frame by frame: each pass checks for a quit request or a reached limit, asks the
 * frame source for a time step and steps the World by it; the end of a run raises the quitting
 * event before the exit code is read.
 */
#include "engine/platform/App.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

bool App::LimitReached(const RunLimits& limits, int64_t frames) const {
    // Checked before the step, so a limit of 0 runs no frame.
    if (limits.frames >= 0 && frames >= limits.frames) return true;
    // A small slack so "--seconds 3" at 1/60 s runs exactly 180 frames.
    if (limits.seconds >= 0 && Time::time() + 1e-9 >= limits.seconds) return true;
    return false;
}

void App::Quit() {
    Application::quitting().Raise();
}

int App::RunHeadless(const RunLimits& limits) {
    return Run(limits, [step = limits.fixedStep] { return step; });
}

int App::Run(const RunLimits& limits, const FrameSource& source) {
    while (Frame(limits, source)) {
    }
    return Finish();
}

bool App::Frame(const RunLimits& limits, const FrameSource& source) {
    if (_world.quitRequested() || LimitReached(limits, _frames)) return false;
    double dt = source();
    // A negative time ends the run without a step or a count.
    if (dt < 0) return false;
    _world.Step(dt);
    ++_frames;
    return true;
}

int App::Finish() {
    Quit();
    return _world.exitCode();
}

}  // namespace engine
