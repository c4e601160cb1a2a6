#pragma once

#include "game/units/UnitModules.h"

#include "engine/routine/Routine.h"

namespace game {

// A place that takes a unit through a scripted scene (a kitchen, a toilet, a
// bedroom, a tutorial shot). The player's brain runs the returned routine
// nested in its own interaction routine, to its end, and ignores zone reports
// meanwhile. A zone that is a scene component may go while the scene runs:
// the player then drops the interaction before the routine resumes again.
class IInteractionZone {
public:
    virtual ~IInteractionZone() = default;

    virtual engine::Routine Interact(UnitModules unit) = 0;
};

}  // namespace game
