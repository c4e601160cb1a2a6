/*
 * Keeps a body's settings and passes changes on to the physics world, which owns the Box2D body.
 * Awake installs that world and registers the component, enabling and disabling switch its
 * simulation, and OnDestroy unregisters it. Setters store first and notify second, so values set
 * before registration are picked up when the body is made.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/FieldRegistry.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

const char* ToString(RigidbodyType type) {
    switch (type) {
        case RigidbodyType::Dynamic:
            return "Dynamic";
        case RigidbodyType::Kinematic:
            return "Kinematic";
        case RigidbodyType::Static:
            return "Static";
    }
    return "Dynamic";
}

// Compares against ToString, so the match is exact and case-sensitive; out is left alone on
// failure.
bool TryParse(std::string_view text, RigidbodyType& out) {
    for (RigidbodyType t :
         {RigidbodyType::Dynamic, RigidbodyType::Kinematic, RigidbodyType::Static}) {
        if (text == ToString(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

PhysicsWorld* Rigidbody::Physics() const {
    return PhysicsWorld::Find(world());
}

void Rigidbody::SettingsChanged() {
    if (PhysicsWorld* physics = Physics()) physics->impl().RigidbodyChanged(*this);
}

void Rigidbody::SetBodyType(RigidbodyType type) {
    _bodyType = type;
    SettingsChanged();
}

void Rigidbody::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    SettingsChanged();
}

void Rigidbody::SetLinearDamping(float damping) {
    _linearDamping = damping;
    SettingsChanged();
}

void Rigidbody::SetCanSleep(bool canSleep) {
    _canSleep = canSleep;
    SettingsChanged();
}

void Rigidbody::Sleep() {
    // Stored as well as forwarded: SetAwake does nothing without a body, and AddRigidbody reads
    // the flag later.
    _asleep = true;
    if (PhysicsWorld* physics = Physics()) physics->impl().SetAwake(*this, false);
}

void Rigidbody::WakeUp() {
    _asleep = false;
    if (PhysicsWorld* physics = Physics()) physics->impl().SetAwake(*this, true);
}

bool Rigidbody::IsSleeping() const {
    bool awake = false;
    PhysicsWorld* physics = Physics();
    // The body's own state wins over the flag, since Box2D puts bodies to sleep and wakes them by
    // itself.
    if (physics && physics->impl().IsAwake(*this, awake)) return !awake;
    return _asleep;
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* physics = Physics();
    glm::vec2 v = physics ? physics->impl().Velocity(*this) : glm::vec2(0.0f);
    return {v.x, 0.0f, v.y};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Velocity is not stored here, so a call before the body exists has no effect.
    if (PhysicsWorld* physics = Physics()) physics->impl().SetVelocity(*this, ToGround(velocity));
}

void Rigidbody::Awake() {
    // If OnEnable has not run yet, _simulated is still false and the body starts out disabled.
    PhysicsWorld::Install(world()).impl().AddRigidbody(*this);
}

void Rigidbody::OnEnable() {
    _simulated = true;
    SettingsChanged();
}

void Rigidbody::OnDisable() {
    _simulated = false;
    SettingsChanged();
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* physics = Physics()) physics->impl().RemoveRigidbody(*this);
}

void Rigidbody::DescribeFields(FieldSet& f) {
    f.Field("BodyType", &Rigidbody::_bodyType);
    f.Field("FixedRotation", &Rigidbody::_fixedRotation);
    f.Field("LinearDamping", &Rigidbody::_linearDamping);
    f.Field("CanSleep", &Rigidbody::_canSleep);
}

}  // namespace engine
