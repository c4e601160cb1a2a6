/*
 * Turns trigger callbacks into unit events by looking up a Unit on the other collider's object and
 * handing it to the subclass.
 */
#include "game/facilities/AActivationZone.h"

#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

void AActivationZone::OnTriggerEnter(engine::Collider& other) {
    if (Unit* unit = other.object().GetComponent<Unit>()) OnEntered(*unit);
}

void AActivationZone::OnTriggerExit(engine::Collider& other) {
    if (Unit* unit = other.object().GetComponent<Unit>()) OnExited(*unit);
}

}  // namespace game
