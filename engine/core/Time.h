#pragma once

#include <cstdint>

namespace engine {

// The clocks of the current frame. Scaled time ("game time") is what routines
// and most game code read; unscaled time keeps running when the scale is 0.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static int64_t frameCount();

    // Set by the frame loop only.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        int64_t frameCount = 0;
    };
    static State& Mutable();
};

}  // namespace engine
