/*
 * Serves the frame's clocks from one shared State, created on first use, which the frame loop
 * writes through Mutable() and the getters read.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::Mutable() {
    static State state;
    return state;
}

float Time::deltaTime() {
    return Mutable().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Mutable().unscaledDeltaTime;
}
float Time::timeScale() {
    return Mutable().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0.
    Mutable().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return Mutable().time;
}
double Time::unscaledTime() {
    return Mutable().unscaledTime;
}
int64_t Time::frameCount() {
    return Mutable().frameCount;
}

}  // namespace engine
