/*
 * Connects a component to its object and World: enabling goes through the World's activation
 * calls, and routines go to its scheduler with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return _object->transform();
}
World& Component::world() const {
    return _object->world();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an object the flag alone is kept, as there is no World to tell yet.
    if (!_object || _destroyed) return;
    if (enabled) {
        // Under an inactive object or suspended lifecycle, only the flag changes here.
        if (_object->activeInHierarchy() && !world().lifecycleSuspended())
            world().ActivateComponent(*this);
    } else {
        world().DeactivateComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _object && _object->activeInHierarchy() && !_destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive component cannot run routines: they would stop at once.
    if (!isActiveAndEnabled()) return {};
    // Passing `this` as owner is what lets StopAllOf find the routine.
    return world().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    world().scheduler().StopAllOf(this);
}

namespace {
// Takes the action by value, so the coroutine frame owns it across the wait.
Routine RunNextFrameRoutine(std::function<void()> action) {
    co_await NextFrame{};
    action();
}
}  // namespace

// On an inactive component StartRoutine refuses, and the action is dropped without running.
void Component::RunNextFrame(std::function<void()> action) {
    StartRoutine(RunNextFrameRoutine(std::move(action)));
}

}  // namespace engine
