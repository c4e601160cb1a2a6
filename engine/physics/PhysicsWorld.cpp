/*
 * Ties one PhysicsWorld to each World and passes queries and steps on to Impl, flattening points
 * to the ground plane first. Install records the pair in a registry shared by all Worlds, Find
 * searches it by address, and the destructor takes the entry out.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

namespace {

// Both pointers are plain references; the World's hook owns the physics.
struct Installed {
    const World* world;
    PhysicsWorld* physics;
};

std::vector<Installed>& Registry() {
    static std::vector<Installed> registry;
    return registry;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Without this, Find could return destroyed physics, also for a new World at the same address.
    std::erase_if(Registry(), [this](const Installed& i) { return i.physics == this; });
}

PhysicsWorld& PhysicsWorld::Install(World& world) {
    // Returning the existing one keeps a second hook from stepping the World twice a frame.
    if (PhysicsWorld* existing = Find(world)) return *existing;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<PhysicsWorld> physics(new PhysicsWorld());
    Registry().push_back({&world, physics.get()});
    // The hook owns it, so it outlives every component the World destroys.
    world.AddHook(Phase::Physics, [physics] { physics->Step(Time::deltaTime()); });
    return *physics;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (const Installed& i : Registry()) {
        if (i.world == &world) return i.physics;
    }
    return nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Install(World::Current());
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, uint32_t layerMask,
                                                  bool includeTriggers) {
    return _impl->OverlapPoint(ToGround(point), layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(const glm::vec3& center, float radius,
                                                   uint32_t layerMask, bool includeTriggers) {
    return _impl->OverlapCircle(ToGround(center), radius, layerMask, includeTriggers);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask, bool includeTriggers) {
    // The height is passed separately because the flattened origin no longer holds it.
    return _impl->Raycast(ToGround(origin), ToGround(direction), maxDistance, origin.y, hit,
                          layerMask, includeTriggers);
}

void PhysicsWorld::Step(float deltaTime) {
    _impl->Step(deltaTime);
}

int PhysicsWorld::bodyCount() const {
    return _impl->bodyCount();
}

}  // namespace engine
