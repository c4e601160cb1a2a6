#pragma once

#include "engine/core/Fwd.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Bit n of a layer mask selects the objects on layer n (Object::layer()).
inline constexpr uint32_t AllLayers = 0xffffffffu;

// Physics of the ground plane: colliders are outlines in the x-z plane (height
// is ignored) simulated by Box2D. One per World, made by the first collider or
// Rigidbody that wakes and destroyed with the World; it steps in Phase::Physics
// with the frame's scaled time. Nothing happens in a frame whose scaled time is
// 0; a long frame runs in equal sub-steps of at most 1/60 s, 8 at most.
//
// Bodies. A CharacterController is a body of its own: dynamic, fixed rotation,
// never asleep. The other colliders of an object share one body whose type
// comes from the object's Rigidbody (static without one). Before a step every
// body whose transform has moved (by game code, or with a parent) jumps to it;
// after the step moving bodies write x and z back to the transform (and turn it,
// when free to rotate); y is left alone. Only one moving body per object.
//
// Triggers. Two colliders touch when at least one is a trigger, they are on
// different objects and at least one of their bodies is dynamic: kinematic and
// static bodies never touch each other, so every unit that must touch zones is
// dynamic (a CharacterController or a dynamic Rigidbody), and zones are static
// or kinematic. After the step a pair that began touching reports
// OnTriggerEnter, and one that stopped OnTriggerExit, to every active and
// enabled component of both objects (the trigger's object first): exits before
// entries, pairs in the order their colliders were first enabled.
// - A collider that is off at a step (component disabled, object inactive or
//   destroyed, Rigidbody switched off) leaves its pairs silently: no exit.
// - A collider that is switched on reports entries at the next step for what
//   it overlaps, sleeping bodies included.
// - Off and on again between two steps is as if it had never been off: a
//   teleport (disable the controller, set the position, enable) reports exits
//   and entries by the new overlap at the next step.
// - A handler that switches a collider off cancels that collider's remaining
//   reports of the step.
class PhysicsWorld {
public:
    // The world's physics, made (and hooked into its frame) on first use.
    static PhysicsWorld& Install(World& world);
    static PhysicsWorld* Find(const World& world);
    static PhysicsWorld& Current();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Queries see the colliders where their transforms are now; results are in
    // the order the colliders were first enabled. Triggers are found only when
    // asked for.
    std::vector<Collider*> OverlapPoint(const glm::vec3& point, uint32_t layerMask = AllLayers,
                                        bool includeTriggers = true);
    std::vector<Collider*> OverlapCircle(const glm::vec3& center, float radius,
                                         uint32_t layerMask = AllLayers,
                                         bool includeTriggers = true);
    // The nearest collider along the ray's x-z direction within maxDistance.
    // A ray that starts inside a box or circle does not hit that one.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, uint32_t layerMask = AllLayers, bool includeTriggers = false);

    // One step of deltaTime seconds of game time. The World's Physics hook
    // calls it; benchmarks may call it directly.
    void Step(float deltaTime);

    int bodyCount() const;

    // The Box2D side, for the physics components only (engine/physics).
    class Impl;
    Impl& impl() { return *_impl; }

private:
    PhysicsWorld();
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
