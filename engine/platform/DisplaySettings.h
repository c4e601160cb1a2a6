#pragma once

#include "engine/core/Event.h"

namespace engine {

// How the display paces frames: vertical sync and a target frame rate. Game
// code sets them; a window applies them when `changed` is raised, and a
// headless run only records them (tests read them back). They belong to the
// current World, made with the platform defaults (vertical sync on, no
// target); without a World they read as the defaults and setting them does
// nothing.
class DisplaySettings {
public:
    // Off: frames are not held back to the display's refresh.
    static void SetVSync(bool on);
    static bool vSync();

    // Frames per second to aim for; 0 or less lets the platform choose.
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    // Raised after a setting changed to a new value.
    static Event<>& changed();

private:
    bool _vSync = true;
    int _targetFrameRate = -1;
    Event<> _changed;
};

}  // namespace engine
