/*
 * Forwards the manager's walks and turns to the shared routines and gives access to the unit
 * behind the brain.
 */
#include "game/units/AiManagerNPCUnit.h"

#include "game/units/Unit.h"

#include "engine/data/FieldRegistry.h"

namespace game {

// The return type needs its namespace, because inside the class the name Unit means this method.
game::Unit* AiManagerNPCUnit::Unit() const {
    return _unit.Self.Get();
}

void AiManagerNPCUnit::MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback) {
    Walk(targetSpot, WalkKind::Plain, [this, callback] {
        if (callback) callback(this);
    });
}

void AiManagerNPCUnit::RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                              Callback callback) {
    Rotate(targetSpot, timeToRotate, [this, callback] {
        if (callback) callback(this);
    });
}

}  // namespace game
