/*
 * Mirrors engine objects into a Box2D world and back. An object's plain colliders and its
 * Rigidbody share one body keyed by the object, while a CharacterController has its own, keyed by
 * the controller. Step pulls changed transforms into bodies, turns queued controller moves into
 * velocities, runs the substeps, writes moved bodies back to their transforms and last updates the
 * triggers. Fixtures point at their Record, so a record must outlive its fixtures, and a body is
 * freed once neither a collider nor a Rigidbody uses it.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

constexpr float kMaxSubStep = 1.0f / 60.0f;
constexpr int kMaxSubSteps = 8;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D needs outlines with some extent; a zone scaled to 0 keeps this much.
constexpr float kMinExtent = 0.005f;
// Chain points closer than this are merged (Box2D rejects shorter segments).
constexpr float kMinSegment = 2.0f * b2_linearSlop;
// Absolute up to scale 1 and relative above it: a scale of 10 may drift by 0.001. Without it,
// rounding in the matrix of a turning object could rebuild its fixtures again and again.
constexpr float kScaleTolerance = 1e-4f;

b2BodyType ToB2(RigidbodyType type) {
    switch (type) {
        case RigidbodyType::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType::Static:
            return b2_staticBody;
        case RigidbodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The direction (1, 0) gives (0, -1). The points must differ, or there is no direction to turn.
b2Vec2 RightNormal(const b2Vec2& from, const b2Vec2& to) {
    b2Vec2 d = to - from;
    d.Normalize();
    return {d.y, -d.x};
}

// Box2D chains are one-sided (they stop bodies on their right-hand side
// only), so a wall is the chain both ways round. An open end's ghost
// vertex turns back behind the chain, so the wall's tip stops what walks
// into it head on.
void AddChain(b2Body& body, b2FixtureDef def, const std::vector<b2Vec2>& points, bool loop,
              std::vector<b2Fixture*>& out) {
    b2ChainShape chain;
    const int32 n = static_cast<int32>(points.size());
    if (loop) {
        chain.CreateLoop(points.data(), n);
    } else {
        // For points (0, 0) and (1, 0) the right normal is (0, -1), so the ghosts are (0, 1) and
        // (1, 1), both on the side this chain does not stop.
        b2Vec2 prev = points[0] - RightNormal(points[0], points[1]);
        b2Vec2 next = points[n - 1] - RightNormal(points[n - 2], points[n - 1]);
        chain.CreateChain(points.data(), n, prev, next);
    }
    def.shape = &chain;
    out.push_back(body.CreateFixture(&def));
}

}  // namespace

PhysicsWorld::Impl::Impl() : _world(b2Vec2(0.0f, 0.0f)) {
    _world.SetContactFilter(this);
}

PhysicsWorld::Impl::~Impl() = default;

PhysicsWorld::Impl::Pose PhysicsWorld::Impl::ReadPose(const Transform& t) {
    glm::vec3 p = t.position();
    // A yaw of 90 degrees about +Y takes the x axis to (0, 0, -1), and atan2(-1, 0) gives -90
    // degrees.
    glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
    // Box2D's angle turns x towards z: the opposite sense of a yaw about +Y.
    return Pose{{p.x, p.z}, std::atan2(x.z, x.x)};
}

// Lengths of the world matrix's x and z columns, so parent scale counts and the result is not
// negative.
glm::vec2 PhysicsWorld::Impl::ReadScale(const Transform& t) {
    const glm::mat4& m = t.localToWorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2]))};
}

PhysicsWorld::Impl::Record* PhysicsWorld::Impl::RecordOf(const b2Fixture* f) {
    return reinterpret_cast<Record*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

PhysicsWorld::Impl::Body* PhysicsWorld::Impl::FindBody(const void* key) const {
    auto it = _bodyByKey.find(key);
    return it == _bodyByKey.end() ? nullptr : it->second;
}

// Checks the owner too: a second Rigidbody on the same object gets null, so its calls leave the
// first one's body alone.
PhysicsWorld::Impl::Body* PhysicsWorld::Impl::RigidbodyBody(const Rigidbody& rb) const {
    Body* b = FindBody(&rb.object());
    return b && b->rigidbody == &rb ? b : nullptr;
}

PhysicsWorld::Impl::Body& PhysicsWorld::Impl::CreateBody(const void* key, Object& obj) {
    auto body = std::make_unique<Body>();
    body->key = key;
    body->object = &obj;
    // Recording pose, scale and matrix now means the next sync finds nothing changed and does not
    // rebuild or wake the new body.
    body->transformPose = ReadPose(obj.transform());
    body->scale = ReadScale(obj.transform());
    body->seenMatrix = obj.transform().localToWorldMatrix();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(body->transformPose.position);
    def.angle = body->transformPose.angle;
    body->body = _world.CreateBody(&def);
    body->bodyPose = {ToGlm(body->body->GetPosition()), body->body->GetAngle()};
    Body& out = *body;
    // The map holds plain pointers. They stay valid as _bodies grows, because the vector moves the
    // unique_ptrs and not the bodies.
    _bodyByKey[key] = &out;
    _bodies.push_back(std::move(body));
    return out;
}

PhysicsWorld::Impl::Body& PhysicsWorld::Impl::ObjectBody(Object& obj) {
    if (Body* b = FindBody(&obj)) return *b;
    return CreateBody(&obj, obj);
}

// The separate body lets a controller be dynamic while the object's plain colliders sit on a
// static one or follow the Rigidbody.
PhysicsWorld::Impl::Body& PhysicsWorld::Impl::BodyFor(Collider& c) {
    auto* cc = dynamic_cast<CharacterController*>(&c);
    if (!cc) return ObjectBody(c.object());
    if (Body* b = FindBody(cc)) return *b;
    Body& b = CreateBody(cc, c.object());
    b.controller = cc;
    ApplySettings(b);
    return b;
}

// May free b, so callers must make this their last use of it. The map entry goes first because its
// key is read from b.
void PhysicsWorld::Impl::ReleaseIfUnused(Body& b) {
    if (!b.colliders.empty() || b.rigidbody) return;
    _world.DestroyBody(b.body);
    _bodyByKey.erase(b.key);
    std::erase_if(_bodies, [&](const std::unique_ptr<Body>& p) { return p.get() == &b; });
}

void PhysicsWorld::Impl::ApplySettings(Body& b) {
    b2Body& body = *b.body;
    if (b.controller) {
        body.SetType(b2_dynamicBody);
        body.SetFixedRotation(true);
        body.SetSleepingAllowed(false);  // a trigger armed under a standing unit must see it
        body.SetLinearDamping(0.0f);
        return;
    }
    if (!b.rigidbody) {
        body.SetType(b2_staticBody);
        // A Rigidbody that was switched off may have left the body disabled; its remaining
        // colliders must come back as static ones.
        body.SetEnabled(true);
        return;
    }
    const Rigidbody& rb = *b.rigidbody;
    body.SetType(ToB2(rb.bodyType()));
    body.SetFixedRotation(rb.fixedRotation());
    body.SetSleepingAllowed(rb.canSleep());
    body.SetLinearDamping(std::max(0.0f, rb.linearDamping()));
    body.SetEnabled(rb._simulated);
}

void PhysicsWorld::Impl::BuildFixtures(Record& r) {
    Body& b = *r.body;
    ColliderShape shape = r.collider->Shape();
    const glm::vec2 s = b.scale;
    // Box2D bodies have no scale, so it is baked into the outlines here, and a scale change means
    // a rebuild.
    const glm::vec2 center = shape.center * s;
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = 0.0f;  // so characters slide along walls
    def.restitution = 0.0f;
    // A controller's fixture stays solid even when its collider is marked as a trigger.
    def.isSensor = r.collider->isTrigger() && !b.controller;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            b2PolygonShape box;
            // SetAsBox takes half sizes: 0.5 at scale 2 gives 1.0, and 0 is raised to kMinExtent.
            box.SetAsBox(std::max(std::abs(shape.halfSize.x * s.x), kMinExtent),
                         std::max(std::abs(shape.halfSize.y * s.y), kMinExtent), ToB2(center),
                         0.0f);
            def.shape = &box;
            r.fixtures.push_back(b.body->CreateFixture(&def));
            break;
        }
        case ColliderShape::Kind::Circle: {
            b2CircleShape circle;
            circle.m_p = ToB2(center);
            // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2,
            // 3) gives 1.5.
            circle.m_radius = std::max(std::abs(shape.radius) * std::max(s.x, s.y), kMinExtent);
            def.shape = &circle;
            r.fixtures.push_back(b.body->CreateFixture(&def));
            break;
        }
        case ColliderShape::Kind::Chain: {
            std::vector<b2Vec2> points;
            for (const glm::vec2& p : shape.points) {
                b2Vec2 q = ToB2(center + p * s);
                if (!q.IsValid()) continue;
                // Measured from the last point kept, not the last one read, so a run of close
                // points cannot all vanish. With a limit of 0.01, x values 0, 0.006 and 0.012 keep
                // 0 and 0.012.
                if (points.empty() ||
                    b2DistanceSquared(q, points.back()) > kMinSegment * kMinSegment) {
                    points.push_back(q);
                }
            }
            // CreateLoop joins the last point to the first itself, so a repeated starting point
            // would leave a segment that is too short.
            if (shape.loop && points.size() > 1 &&
                b2DistanceSquared(points.front(), points.back()) <= kMinSegment * kMinSegment) {
                points.pop_back();
            }
            const size_t needed = shape.loop ? 3 : 2;
            // A chain still waiting for its points is not worth a warning.
            if (points.size() < needed && !shape.points.empty()) {
                Log::Warning("collider on \"", r.collider->object().name(), "\" needs ", needed,
                             " distinct points for its chain; it has ", points.size());
            }
            if (points.size() < needed) break;
            AddChain(*b.body, def, points, shape.loop, r.fixtures);
            std::reverse(points.begin(), points.end());
            AddChain(*b.body, def, points, shape.loop, r.fixtures);
            break;
        }
    }
}

void PhysicsWorld::Impl::DestroyFixtures(Record& r) {
    for (b2Fixture* f : r.fixtures) r.body->body->DestroyFixture(f);
    r.fixtures.clear();
}

void PhysicsWorld::Impl::RebuildFixtures(Body& b) {
    for (Record* r : b.colliders) {
        DestroyFixtures(*r);
        BuildFixtures(*r);
    }
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    Record& r = _records[&c];
    // Ids start at 1, so 0 marks a fresh record. The id survives disabling and enabling, which
    // keeps query order stable.
    if (r.id == 0) {
        r.collider = &c;
        r.id = _nextId++;
    }
    if (r.body) return;
    Body& b = BodyFor(c);
    r.body = &b;
    b.colliders.push_back(&r);
    BuildFixtures(r);
    _added[r.id] = &r;
}

// Takes the fixtures out but keeps the record and its id for the next enable. Calling it for a
// collider that is not added does nothing.
void PhysicsWorld::Impl::RemoveCollider(const Collider& c) {
    auto it = _records.find(&c);
    if (it == _records.end() || !it->second.body) return;
    Record& r = it->second;
    Body& b = *r.body;
    DestroyFixtures(r);
    std::erase(b.colliders, &r);
    r.body = nullptr;
    _added.erase(r.id);
    ReleaseIfUnused(b);
}

void PhysicsWorld::Impl::ForgetCollider(const Collider& c) {
    // The fixtures must go before the record they point at.
    RemoveCollider(c);
    _records.erase(&c);
}

void PhysicsWorld::Impl::ShapeChanged(const Collider& c) {
    auto it = _records.find(&c);
    if (it == _records.end() || !it->second.body) return;
    DestroyFixtures(it->second);
    BuildFixtures(it->second);
}

void PhysicsWorld::Impl::AddRigidbody(Rigidbody& rb) {
    Body& b = ObjectBody(rb.object());
    if (b.rigidbody && b.rigidbody != &rb) {
        Log::Warning("\"", rb.object().name(), "\" has a second Rigidbody; it is ignored");
        return;
    }
    b.rigidbody = &rb;
    ApplySettings(b);
    // Comes after ApplySettings, because changing a body's type wakes it.
    if (rb._asleep) b.body->SetAwake(false);
}

void PhysicsWorld::Impl::RigidbodyChanged(const Rigidbody& rb) {
    if (Body* b = RigidbodyBody(rb)) ApplySettings(*b);
}

void PhysicsWorld::Impl::RemoveRigidbody(const Rigidbody& rb) {
    Body* b = RigidbodyBody(rb);
    if (!b) return;
    // Cleared first so that ApplySettings takes the branch for a body without a Rigidbody and
    // makes it static.
    b->rigidbody = nullptr;
    ApplySettings(*b);
    ReleaseIfUnused(*b);
}

bool PhysicsWorld::Impl::SetAwake(const Rigidbody& rb, bool awake) {
    Body* b = RigidbodyBody(rb);
    if (!b) return false;
    b->body->SetAwake(awake);
    return true;
}

bool PhysicsWorld::Impl::IsAwake(const Rigidbody& rb, bool& awake) const {
    Body* b = RigidbodyBody(rb);
    if (!b) return false;
    awake = b->body->IsAwake();
    return true;
}

glm::vec2 PhysicsWorld::Impl::Velocity(const Rigidbody& rb) const {
    Body* b = RigidbodyBody(rb);
    return b ? ToGlm(b->body->GetLinearVelocity()) : glm::vec2(0.0f);
}

void PhysicsWorld::Impl::SetVelocity(const Rigidbody& rb, const glm::vec2& v) {
    if (Body* b = RigidbodyBody(rb)) b->body->SetLinearVelocity(ToB2(v));
}

bool PhysicsWorld::Impl::Move(const CharacterController& cc, const glm::vec2& delta) {
    Body* b = FindBody(&cc);
    if (!b) return false;
    // Calls add up until the next step: (1, 0) and then (0, 2) move the unit by (1, 2).
    b->pendingMove += delta;
    return true;
}

glm::vec2 PhysicsWorld::Impl::Velocity(const CharacterController& cc) const {
    Body* b = FindBody(&cc);
    return b ? b->velocity : glm::vec2(0.0f);
}

// Looks up by id, not by pointer, so an id whose collider has since been removed gives null.
Collider* PhysicsWorld::Impl::LiveCollider(uint32_t id) const {
    auto it = _added.find(id);
    if (it == _added.end()) return nullptr;
    const Record& r = *it->second;
    if (!r.body->body->IsEnabled()) return nullptr;
    if (r.collider->IsDestroyed() || r.collider->object().IsDestroyed()) return nullptr;
    return r.collider;
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // A unit's controller and its own plain collider must not push or trigger each other.
    if (&RecordOf(a)->collider->object() == &RecordOf(b)->collider->object()) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

void PhysicsWorld::Impl::SyncFromTransforms() {
    for (auto& owned : _bodies) {
        Body& b = *owned;
        const Transform& t = b.object->transform();
        // Most bodies stand still: one comparison of the cached matrix says so.
        const glm::mat4& m = t.localToWorldMatrix();
        if (m == b.seenMatrix) continue;
        b.seenMatrix = m;
        glm::vec2 scale = ReadScale(t);
        if (glm::any(glm::greaterThan(glm::abs(scale - b.scale),
                                      kScaleTolerance * glm::max(scale, 1.0f)))) {
            b.scale = scale;
            RebuildFixtures(b);
        }
        Pose pose = ReadPose(t);
        // A change of height or scale alone ends here, without moving or waking the body.
        if (pose == b.transformPose) continue;
        b.body->SetTransform(ToB2(pose.position), pose.angle);
        // A moved body must notice what it now touches even if it slept.
        if (b.body->GetType() == b2_dynamicBody) b.body->SetAwake(true);
        b.transformPose = pose;
        // Updated with the body so that WriteBack does not take this jump for simulated motion.
        b.bodyPose = {ToGlm(b.body->GetPosition()), b.body->GetAngle()};
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    if (!(dt > 0.0f)) return;
    SyncFromTransforms();
    for (auto& owned : _bodies) {
        Body& b = *owned;
        if (!b.controller) continue;
        // The motion asked for since the last step, spread over this one.
        b.body->SetLinearVelocity(ToB2(b.pendingMove / dt));
        b.body->SetAngularVelocity(0.0f);
        b.stepStart = ToGlm(b.body->GetPosition());
        b.pendingMove = glm::vec2(0.0f);
    }
    // The small subtraction keeps rounding from adding a substep. A dt of 1/30 gives ceil(2 -
    // 0.001) = 2 steps of 1/60; a dt of 1 second would need 60, is held to 8, and each then covers
    // 0.125 seconds.
    int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubStep - 1e-3f)), 1, kMaxSubSteps);
    float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) _world.Step(h, kVelocityIterations, kPositionIterations);
    // Runs before the trigger update, so code reached from there sees transforms that match the
    // bodies.
    WriteBack(dt);

    std::vector<uint64_t> touching;
    CollectTouchingPairs(touching);
    _triggers.Update(touching, [this](uint32_t id) { return LiveCollider(id); });
}

void PhysicsWorld::Impl::WriteBack(float dt) {
    for (auto& owned : _bodies) {
        Body& b = *owned;
        if (!b.body->IsEnabled() || b.body->GetType() == b2_staticBody) continue;
        Pose now{ToGlm(b.body->GetPosition()), b.body->GetAngle()};
        if (b.controller) {
            // Measured, not requested: a unit stopped after 0.04 units in a step of 0.02 seconds
            // reads 2 units per second. This sits before the early exit below, so a blocked unit
            // reads 0 and not its old speed.
            b.velocity = (now.position - b.stepStart) / dt;
            // Pushes from others last only while they push.
            b.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        if (now == b.bodyPose) continue;
        Transform& t = b.object->transform();
        glm::vec3 p = t.position();
        // Height is not simulated, so the transform keeps its own y.
        t.SetPosition(glm::vec3(now.position.x, p.y, now.position.y));
        if (!b.body->IsFixedRotation() && now.angle != b.bodyPose.angle) {
            // Only the change in angle is applied, so any tilt is kept. A body turned from 0.2 to
            // 0.5 yaws the transform by -0.3, as the two senses are opposite.
            glm::quat turn = glm::angleAxis(-(now.angle - b.bodyPose.angle), glm::vec3(0, 1, 0));
            t.SetRotation(turn * t.rotation());
        }
        b.bodyPose = now;
        // Read back from the transform so that the next sync does not mistake this write for an
        // outside move and wake the body.
        b.transformPose = ReadPose(t);
        b.seenMatrix = t.localToWorldMatrix();
    }
}

void PhysicsWorld::Impl::CollectTouchingPairs(std::vector<uint64_t>& out) {
    // Box2D only refreshes contacts of awake bodies, so the overlap is tested
    // here for every candidate pair: sleeping units count too.
    for (b2Contact* c = _world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        // Only pairs with at least one sensor matter to triggers; two solid fixtures are left to
        // the solver.
        if (!a->IsSensor() && !b->IsSensor()) continue;
        if (!b2TestOverlap(a->GetShape(), c->GetChildIndexA(), b->GetShape(), c->GetChildIndexB(),
                           a->GetBody()->GetTransform(), b->GetBody()->GetTransform())) {
            continue;
        }
        // Keys use collider ids, not fixtures, so a trigger touching both chains of a wall yields
        // the same key twice and the unique below leaves one.
        out.push_back(TriggerTracker::PairKey(RecordOf(a)->id, RecordOf(b)->id));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine
