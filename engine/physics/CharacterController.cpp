/*
 * Moves a character through the World's physics when that accepts the motion, and through the
 * transform otherwise. Its outline is a circle built from Center and Radius.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterController::Move(const glm::vec3& motion) {
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    if (physics && physics->impl().Move(*this, ToGround(motion))) {
        // Physics has taken the ground part, so only the height is added here: of (1, 0.5, 2),
        // just the 0.5.
        if (motion.y != 0.0f)
            transform().SetPosition(transform().position() + glm::vec3(0, motion.y, 0));
        return;
    }
    transform().SetPosition(transform().position() + motion);
}

glm::vec3 CharacterController::velocity() const {
    PhysicsWorld* physics = PhysicsWorld::Find(world());
    glm::vec2 v = physics ? physics->impl().Velocity(*this) : glm::vec2(0.0f);
    // The second ground axis is world z, hence v.y in the third place.
    return {v.x, 0.0f, v.y};
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {_center.x, _center.z};
    s.radius = _radius;
    return s;
}

void CharacterController::DescribeFields(FieldSet& f) {
    // Center is described here because the base version, which would add IsTrigger too, is not
    // called.
    f.Field("Center", &CharacterController::_center);
    f.Field("Radius", &CharacterController::_radius);
    f.Field("Height", &CharacterController::_height);
}

}  // namespace engine
