/*
 * Passes the queue's walks and turns to the shared routines, wrapping each callback so that it
 * receives this brain; an empty callback is simply skipped.
 */
#include "game/units/AiHomelessNPCUnit.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void AiHomelessNPCUnit::MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback) {
    Walk(targetSpot, WalkKind::Plain, [this, callback] {
        if (callback) callback(this);
    });
}

void AiHomelessNPCUnit::RotateUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback) {
    Rotate(targetSpot, WALK_TURN_TIME, [this, callback] {
        if (callback) callback(this);
    });
}

}  // namespace game
