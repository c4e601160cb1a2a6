/*
 * Hands walks and turns to the shared routines, each with a wrapper that passes this brain to the
 * callback.
 */
#include "game/units/AiNPCUnit.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void AiNPCUnit::MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback) {
    Walk(targetSpot, WalkKind::Plain, [this, callback] {
        // The callback is optional, and calling an empty std::function would throw.
        if (callback) callback(this);
    });
}

void AiNPCUnit::RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                       Callback callback) {
    Rotate(targetSpot, timeToRotate, [this, callback] {
        if (callback) callback(this);
    });
}

}  // namespace game
