#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = 0;
    if (framesPerSecond == _framesPerSecond) return;
    _framesPerSecond = framesPerSecond;
    _period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / framesPerSecond))
                                  : Clock::duration{};
    // A new rate starts its cadence afresh.
    _started = false;
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now) {
    if (!_started) {
        _started = true;
        _due = now + _period;
        return _due;
    }
    _due += _period;
    // Behind already: no sleep, and the cadence goes on from now.
    if (_due < now) _due = now;
    return _due;
}

void FramePacer::Wait() {
    if (_framesPerSecond <= 0) return;
    const Clock::time_point due = NextDue(Clock::now());
    std::this_thread::sleep_until(due);
}

}  // namespace engine
