#pragma once

// Internal to engine/physics: the only header that names Box2D.

#include "engine/core/Fwd.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/TriggerTracker.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// World x maps to Box2D x and world z to Box2D y.
inline b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}
inline glm::vec2 ToGround(const glm::vec3& v) {
    return {v.x, v.z};
}

class PhysicsWorld::Impl : public b2ContactFilter {
public:
    Impl();
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Colliders: added on enable, removed on disable, forgotten on destroy.
    void AddCollider(Collider& c);
    void RemoveCollider(const Collider& c);
    void ForgetCollider(const Collider& c);
    void ShapeChanged(const Collider& c);

    // Rigidbodies: added on Awake, changed on enable/disable and settings,
    // removed on destroy.
    void AddRigidbody(Rigidbody& rb);
    void RigidbodyChanged(const Rigidbody& rb);
    void RemoveRigidbody(const Rigidbody& rb);
    // These return false when the Rigidbody has no body yet.
    bool SetAwake(const Rigidbody& rb, bool awake);
    bool IsAwake(const Rigidbody& rb, bool& awake) const;
    glm::vec2 Velocity(const Rigidbody& rb) const;
    void SetVelocity(const Rigidbody& rb, const glm::vec2& v);

    // Adds to the controller's motion of the next step; false while it is off.
    bool Move(const CharacterController& cc, const glm::vec2& delta);
    glm::vec2 Velocity(const CharacterController& cc) const;

    void Step(float dt);
    // Moves bodies to transforms changed since the last sync and rebuilds
    // outlines whose scale changed.
    void SyncFromTransforms();

    std::vector<Collider*> OverlapPoint(const glm::vec2& p, uint32_t mask, bool triggers);
    std::vector<Collider*> OverlapCircle(const glm::vec2& c, float radius, uint32_t mask,
                                         bool triggers);
    bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                 float height, RaycastHit& hit, uint32_t mask, bool triggers);

    // The collider with this id while it takes part in the simulation.
    Collider* LiveCollider(uint32_t id) const;
    int bodyCount() const { return static_cast<int>(_bodies.size()); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    struct Pose {
        glm::vec2 position{0.0f};
        float angle = 0.0f;
        bool operator==(const Pose&) const = default;
    };
    struct Record;
    struct Body {
        const void* key = nullptr;  // the object, or the controller
        b2Body* body = nullptr;
        Object* object = nullptr;
        CharacterController* controller = nullptr;
        Rigidbody* rigidbody = nullptr;
        std::vector<Record*> colliders;
        glm::vec2 scale{1.0f};
        glm::mat4 seenMatrix{0.0f};  // the transform's world matrix as last looked at
        Pose transformPose;          // the transform as last synced
        Pose bodyPose;               // the body as last synced
        glm::vec2 pendingMove{0.0f};
        glm::vec2 stepStart{0.0f};
        glm::vec2 velocity{0.0f};
    };
    struct Record {
        Collider* collider = nullptr;
        uint32_t id = 0;
        Body* body = nullptr;  // set while the collider is added
        std::vector<b2Fixture*> fixtures;
    };

    Body& CreateBody(const void* key, Object& obj);
    Body& BodyFor(Collider& c);
    Body& ObjectBody(Object& obj);
    Body* FindBody(const void* key) const;
    Body* RigidbodyBody(const Rigidbody& rb) const;
    void ReleaseIfUnused(Body& b);
    void ApplySettings(Body& b);
    void BuildFixtures(Record& r);
    void DestroyFixtures(Record& r);
    void RebuildFixtures(Body& b);
    void WriteBack(float dt);
    void CollectTouchingPairs(std::vector<uint64_t>& out);
    bool Accepts(const b2Fixture* f, uint32_t mask, bool triggers) const;
    static Record* RecordOf(const b2Fixture* f);
    static Pose ReadPose(const Transform& t);
    static glm::vec2 ReadScale(const Transform& t);

    b2World _world;
    std::vector<std::unique_ptr<Body>> _bodies;  // creation order
    std::unordered_map<const void*, Body*> _bodyByKey;
    std::unordered_map<const Collider*, Record> _records;  // nodes stay put: fixtures point at them
    std::unordered_map<uint32_t, Record*> _added;
    uint32_t _nextId = 1;
    TriggerTracker _triggers;
};

}  // namespace engine
