#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

enum class RigidbodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
const char* ToString(RigidbodyType type);
bool TryParse(std::string_view text, RigidbodyType& out);

// Makes the body of its object's colliders move. Dynamic bodies are pushed by
// contacts and keep their velocity (the ground has no friction; LinearDamping
// slows them); kinematic ones move by their velocity or their transform only;
// static ones by their transform only. Switched off (disabled) the body leaves
// the simulation: its colliders touch nothing, and report no exits.
class Rigidbody : public Component {
public:
    RigidbodyType bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType type);
    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    bool canSleep() const { return _canSleep; }
    void SetCanSleep(bool canSleep);

    // A sleeping body is not simulated until it is woken: by WakeUp, by a
    // moving body that touches it, or by its transform being moved. Its
    // triggers still report. Before the object is first active these set the
    // state the body starts in. Static bodies always read as asleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // World units per second in x and z (y reads 0 and is ignored).
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);

    static void DescribeFields(FieldSet& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld::Impl;
    void SettingsChanged();
    PhysicsWorld* Physics() const;

    RigidbodyType _bodyType = RigidbodyType::Dynamic;
    bool _fixedRotation = false;
    float _linearDamping = 0.0f;
    bool _canSleep = true;
    bool _simulated = false;  // between OnEnable and OnDisable
    bool _asleep = false;     // asked for before the body existed
};

}  // namespace engine
