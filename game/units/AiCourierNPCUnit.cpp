/*
 * Maps the courier's orders onto the shared walk and turn routines, choosing the cargo handling by
 * the walk kind and adding the brain as the callback's argument.
 */
#include "game/units/AiCourierNPCUnit.h"

#include "game/units/UnitAnimate.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void AiCourierNPCUnit::MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback) {
    Walk(targetSpot, WalkKind::DropCargo, [this, callback] {
        if (callback) callback(this);
    });
}

void AiCourierNPCUnit::MoveUnitWithCargoTowardsPoint(const glm::vec3& targetSpot,
                                                     Callback callback) {
    Walk(targetSpot, WalkKind::WithCargo, [this, callback] {
        if (callback) callback(this);
    });
}

void AiCourierNPCUnit::RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                              Callback callback) {
    Rotate(targetSpot, timeToRotate, [this, callback] {
        if (callback) callback(this);
    });
}

// Acts at once and outside the routines, so a running walk goes on. A DropCargo walk that gets
// going later clears the flag again.
void AiCourierNPCUnit::SetCargo(bool hasCargo) {
    if (UnitAnimate* animate = _unit.Animate.Get()) animate->AMSetCargo(hasCargo);
}

}  // namespace game
