/*
 * Feeds the world's fixed colliders to a BotPathfinder and hands out its plan point by point. Aim
 * is the entry: it plans on the first call, after Blocked, or when the target has moved, and then
 * follows the stored waypoints by the caller's position. Read rebuilds the grid before planning
 * only if the route is stale or CollidersChanged reports a difference.
 */
#include "game/autoplay/BotRoute.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>

namespace game {

namespace {
// The player's disc (0.35) and a hand's width, so a route keeps off the walls.
constexpr float kClearance = 0.45f;
constexpr float kCell = 0.5f;
constexpr float kPassed = 0.4f;     // near enough to a turning point to head for the next
constexpr float kRetarget = 0.25f;  // a target that moved this far is a new one

// A collider without a rigidbody counts as fixed. One on a body counts only if that body is
// static, because the grid does not follow things that move.
bool Solid(const engine::Collider& c) {
    if (c.isTrigger() || dynamic_cast<const engine::CharacterController*>(&c)) return false;
    const engine::Rigidbody* body = c.attachedRigidbody();
    return !body || body->bodyType() == engine::RigidbodyType::Static;
}

// The shape's second coordinate is the local z axis; height is dropped after the transform.
glm::vec2 Ground(const engine::Transform& t, glm::vec2 local) {
    glm::vec3 p = t.TransformPoint(glm::vec3(local.x, 0.0f, local.y));
    return {p.x, p.z};
}
}  // namespace

std::vector<BotObstacle> BotRoute::Obstacles(const engine::World& world) {
    std::vector<BotObstacle> out;
    for (engine::Collider* c : world.FindAll<engine::Collider>()) {
        if (!c->isActiveAndEnabled() || !Solid(*c)) continue;
        const engine::Transform& t = c->object().transform();
        engine::ColliderShape shape = c->Shape();
        BotObstacle o;
        switch (shape.kind) {
            case engine::ColliderShape::Kind::Box: {
                glm::vec2 h = shape.halfSize;
                // The corners must run round the outline, since the pathfinder takes neighbours in
                // the list as edges.
                for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y),
                                         glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
                    o.points.push_back(Ground(t, shape.center + corner));
                break;
            }
            case engine::ColliderShape::Kind::Circle: {
                const glm::mat4& m = t.localToWorldMatrix();
                // Takes the longer of the two ground axes, so an uneven scale gives the larger
                // circle: radius 0.5 scaled by 2 and 1 becomes 1.0.
                float scale = std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
                o.kind = BotObstacle::Kind::Circle;
                o.center = Ground(t, shape.center);
                o.radius = shape.radius * scale;
                break;
            }
            case engine::ColliderShape::Kind::Chain:
                o.kind = BotObstacle::Kind::Segments;
                o.loop = shape.loop;
                for (glm::vec2 p : shape.points) o.points.push_back(Ground(t, shape.center + p));
                // A chain this short has no segment; continue skips the push below and goes on to
                // the next collider.
                if (o.points.size() < 2) continue;
                break;
        }
        out.push_back(std::move(o));
    }
    return out;
}

// Compares only what the last Read recorded: the world, and whether each watched collider still
// exists and is switched as it was.
bool BotRoute::CollidersChanged() const {
    if (_world != &engine::World::Current()) return true;
    for (const Watched& w : _watched) {
        engine::Collider* c = w.collider.Get();
        if (!c || c->IsDestroyed() || c->isActiveAndEnabled() != w.on) return true;
    }
    return false;
}

void BotRoute::Read() {
    const engine::World& world = engine::World::Current();
    _world = &world;
    _watched.clear();
    // Switched-off colliders are watched too, though Obstacles leaves them out, so that switching
    // one on is noticed.
    for (engine::Collider* c : world.FindAll<engine::Collider>()) {
        if (Solid(*c))
            _watched.push_back({engine::Ref<engine::Collider>::From(c), c->isActiveAndEnabled()});
    }
    _finder.Build(Obstacles(world), kClearance, kCell);
    ++_builds;
}

glm::vec3 BotRoute::Aim(const glm::vec3& from, const glm::vec3& target, float reach) {
    // Measured from the target of the last plan, not of the last call, so slow drift adds up: in
    // steps of 0.1 the third, at 0.3, passes kRetarget. Height is ignored.
    glm::vec2 moved(target.x - _planned.x, target.z - _planned.z);
    if (_stale || !_havePlan || glm::length(moved) > kRetarget) {
        // _stale starts out true, so the grid is built before the first Find.
        if (_stale || CollidersChanged()) Read();
        BotPathfinder::Plan plan = _finder.Find({from.x, from.z}, {target.x, target.z}, reach);
        _waypoints = std::move(plan.waypoints);
        _reached = plan.reached;
        _next = 0;
        _planned = target;
        _havePlan = true;
        _stale = false;
        ++_plans;
    }
    // One call may pass several points; _next only moves forward until a new plan resets it.
    while (_next < _waypoints.size() &&
           glm::length(_waypoints[_next] - glm::vec2(from.x, from.z)) < kPassed)
        ++_next;
    // Out of reach: stand at the nearest point rather than push into the wall.
    if (_next >= _waypoints.size())
        return _reached || _waypoints.empty()
                   ? target
                   : glm::vec3(_waypoints.back().x, from.y, _waypoints.back().y);
    return {_waypoints[_next].x, from.y, _waypoints[_next].y};
}

}  // namespace game
