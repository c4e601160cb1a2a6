#include "engine/platform/DisplaySettings.h"

namespace engine {

namespace {
struct State {
    bool vSync = true;
    int targetFrameRate = -1;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

void DisplaySettings::SetVSync(bool on) {
    if (Current().vSync == on) return;
    Current().vSync = on;
    changed().Raise();
}

bool DisplaySettings::vSync() {
    return Current().vSync;
}

void DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    // Every "let the platform choose" value is the same setting.
    if (framesPerSecond <= 0) framesPerSecond = -1;
    if (Current().targetFrameRate == framesPerSecond) return;
    Current().targetFrameRate = framesPerSecond;
    changed().Raise();
}

int DisplaySettings::targetFrameRate() {
    return Current().targetFrameRate;
}

Event<>& DisplaySettings::changed() {
    static Event<> event;
    return event;
}

void DisplaySettings::Reset() {
    Current() = State{};
}

}  // namespace engine
