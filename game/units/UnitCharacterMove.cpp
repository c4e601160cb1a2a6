/*
 * Moves a unit through a character controller and swaps in a plain collider when that controller
 * is switched off. Waking finds the parts, then leaves the plain collider off and the body asleep;
 * MMSetCollidersState later switches controller and collider in opposite directions. Walk steps
 * from UnitMove arrive at MoveBy, which chooses the way of moving anew for each step, so the
 * colliders may be switched in the middle of a walk.
 */
#include "game/units/UnitCharacterMove.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game {

void UnitCharacterMove::Awake() {
    if (!_char)
        _char = engine::Ref<engine::CharacterController>::From(
            object().GetComponent<engine::CharacterController>());
    if (!_rigidbody)
        _rigidbody =
            engine::Ref<engine::Rigidbody>::From(object().GetComponent<engine::Rigidbody>());
    if (!_collider) {
        std::vector<engine::Collider*> colliders;
        object().GetComponents(colliders);
        for (engine::Collider* c : colliders) {
            if (c == _char.Get()) continue;
            _collider = engine::Ref<engine::Collider>::From(c);
            break;
        }
    }
    // The controller keeps its scene state; the stand-in waits for a scene.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (engine::Rigidbody* body = _rigidbody.Get()) body->Sleep();
}

void UnitCharacterMove::MMTeleportTo(const glm::vec3& position) {
    engine::CharacterController* controller = _char.Get();
    // Off, moved and on again, the controller jumps instead of sweeping the way.
    if (controller) controller->SetEnabled(false);
    obj_position(position);
    if (controller) controller->SetEnabled(true);
}

void UnitCharacterMove::MMSetCollidersState(bool active) {
    if (engine::CharacterController* controller = _char.Get()) controller->SetEnabled(active);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(!active);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        if (active) {
            body->WakeUp();
        } else {
            body->Sleep();
        }
    }
}

void UnitCharacterMove::MoveBy(const glm::vec3& step) {
    engine::CharacterController* controller = _char.Get();
    if (controller && controller->isActiveAndEnabled()) {
        controller->Move(step);
    } else {
        UnitMove::MoveBy(step);
    }
}

void UnitCharacterMove::DescribeFields(engine::FieldSet& f) {
    // The base registers no fields at present; calling it keeps any it gains available on this
    // class too.
    UnitMove::DescribeFields(f);
    f.Field("Character", &UnitCharacterMove::_char)
        .Field("Collider", &UnitCharacterMove::_collider)
        .Field("Rigidbody", &UnitCharacterMove::_rigidbody);
}

}  // namespace game
