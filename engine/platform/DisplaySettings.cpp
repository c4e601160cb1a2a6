/*
 * Static accessors over a settings object held as a service of the current World. Each call looks
 * that object up again, so no pointer is kept from one World to the next.
 */
#include "engine/platform/DisplaySettings.h"

#include "engine/core/World.h"

namespace engine {

namespace {
DisplaySettings* Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<DisplaySettings>() : nullptr;
}
}  // namespace

void DisplaySettings::SetVSync(bool on) {
    DisplaySettings* s = Current();
    if (!s || s->_vSync == on) return;
    // Stored before the event is raised, so a handler that reads the setting sees the new value.
    s->_vSync = on;
    s->_changed.Raise();
}

bool DisplaySettings::vSync() {
    const DisplaySettings* s = Current();
    return s ? s->_vSync : DisplaySettings{}._vSync;
}

void DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    // Every "let the platform choose" value is the same setting.
    if (framesPerSecond <= 0) framesPerSecond = -1;
    DisplaySettings* s = Current();
    // Compared after the clamp, so 0 against a stored -1 is no change and raises nothing.
    if (!s || s->_targetFrameRate == framesPerSecond) return;
    s->_targetFrameRate = framesPerSecond;
    s->_changed.Raise();
}

int DisplaySettings::targetFrameRate() {
    const DisplaySettings* s = Current();
    return s ? s->_targetFrameRate : DisplaySettings{}._targetFrameRate;
}

Event<>& DisplaySettings::changed() {
    if (DisplaySettings* s = Current()) return s->_changed;
    // No World: an event that keeps no handler.
    static Event<> detached;
    // The static event outlives this call, so handlers added through an earlier reference are
    // dropped here.
    detached.Clear();
    return detached;
}

}  // namespace engine
