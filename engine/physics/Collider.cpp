/*
 * Keeps the World's physics informed about a collider: enabling adds it, disabling removes it,
 * destroying makes physics forget it, and setters announce a new outline through ShapeChanged.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again causes no shape update.
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().GetComponent<Rigidbody>();
}

void Collider::DescribeFields(FieldSet& f) {
    f.Field("IsTrigger", &Collider::_isTrigger);
    f.Field("Center", &Collider::_center);
}

void Collider::OnEnable() {
    // Install makes the physics if there is none yet. The other callbacks use Find, so switching
    // off, destroying or editing a collider does not create one.
    PhysicsWorld::Install(world()).impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->impl().RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->impl().ForgetCollider(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->impl().ShapeChanged(*this);
}

}  // namespace engine
