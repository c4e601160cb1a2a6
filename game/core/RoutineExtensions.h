#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace game {

// Stops `routine` on `owner` and clears `handle`, but only when `routine` is
// set and is the one `handle` still holds: a caller that kept an older handle
// never stops a newer routine by mistake.
void exEnd(const engine::RoutineHandle& routine, engine::RoutineHandle& handle,
           engine::Component& owner);

// Runs `action` one frame later on `component` (not at all if the component is
// disabled or destroyed first). The handle stops it before then.
engine::RoutineHandle exRunNextFrame(engine::Component& component, std::function<void()> action);

// The routine behind exRunNextFrame: one frame, then the action.
engine::Routine exNextFrameCall(std::function<void()> action);

}  // namespace game
