#pragma once

#include "game/units/UnitMove.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// UnitMove over a character controller: walks collide with the level and
// slide along walls while the controller is on. With the colliders switched
// off (a scripted scene moves the unit through furniture) the controller is
// off, the unit's plain collider stands in for it so zones still see the
// unit, and steps move the transform directly.
//
// File fields: "Character", "Collider", "Rigidbody" ("#id"); each left out is
// looked for on the unit's own object (the collider: the first one that is not
// the controller).
class UnitCharacterMove : public UnitMove {
public:
    void MMTeleportTo(const glm::vec3& position) override;
    // On: the controller works and the rigid body is awake; off: the plain collider
    // works instead and the body sleeps.
    void MMSetCollidersState(bool active) override;

    engine::CharacterController* Character() const { return _char.Get(); }
    engine::Collider* PlainCollider() const { return _collider.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void MoveBy(const glm::vec3& step) override;

private:
    engine::Ref<engine::CharacterController> _char;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace game
