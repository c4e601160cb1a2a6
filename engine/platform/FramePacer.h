#pragma once

#include <chrono>

namespace engine {

// Holds a windowed loop to a steady frame rate by sleeping (never spinning)
// until each frame's due time. Due times advance by whole periods, so time lost
// to one slow frame is not added to the next; a frame that ends after its due
// time does not sleep, and the cadence goes on from then instead of rushing to
// catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second; 0 or less: uncapped (Wait returns at once).
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return _framesPerSecond; }

    // Call once per frame, after presenting.
    void Wait();

    // The due time Wait would sleep until, given the time now; advances the
    // cadence. Exposed so the cadence can be checked without a clock.
    Clock::time_point NextDue(Clock::time_point now);

private:
    int _framesPerSecond = 0;
    Clock::duration _period{};
    Clock::time_point _due{};
    bool _started = false;
};

}  // namespace engine
