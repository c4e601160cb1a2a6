/*
 * Answers point, circle and ray queries against the Box2D world and returns engine colliders. Each
 * query syncs bodies from their transforms before touching the world, so an object moved since the
 * last step is found where it stands now. Box2D then offers candidate fixtures, Accepts filters
 * them by sensor flag and layer, and an exact test decides. Overlap results pass through Sorted,
 * which gives a stable order without repeats; the ray keeps just its nearest hit.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {

class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(std::function<void(b2Fixture*)> visit) : _visit(std::move(visit)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _visit(fixture);
        // True keeps the tree query going; false would end it at the first candidate.
        return true;
    }

private:
    std::function<void(b2Fixture*)> _visit;
};

class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(std::function<bool(b2Fixture*)> accepts) : _accepts(std::move(accepts)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!_accepts(fixture)) return -1.0f;  // look through it
        // Box2D reports fixtures in no fixed order along the ray, so the closest one so far is
        // kept by comparing fractions.
        if (!hit || fraction < bestFraction) {
            hit = fixture;
            bestPoint = point;
            bestNormal = normal;
            bestFraction = fraction;
        }
        return fraction;  // nothing beyond this one matters
    }

    b2Fixture* hit = nullptr;
    b2Vec2 bestPoint{0.0f, 0.0f};
    b2Vec2 bestNormal{0.0f, 0.0f};
    float bestFraction = 1.0f;

private:
    std::function<bool(b2Fixture*)> _accepts;
};

}  // namespace

bool PhysicsWorld::Impl::Accepts(const b2Fixture* f, uint32_t mask, bool triggers) const {
    if (f->IsSensor() && !triggers) return false;
    if (mask == AllLayers) return true;
    int layer = RecordOf(f)->collider->object().layer();
    // The range check comes before the shift, because shifting a 32-bit mask by a negative amount
    // or by 32 or more is undefined. Mask 5 accepts layers 0 and 2: for layer 1, 5 >> 1 is 2 and
    // its low bit is 0. A layer outside 0 to 31 passes with AllLayers alone.
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

namespace {

// Colliders in the order they were first enabled, each once.
std::vector<Collider*> Sorted(std::vector<std::pair<uint32_t, Collider*>>& found) {
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Sorting has put equal ids side by side, as unique needs. Repeats are normal: a wall has two
    // chain fixtures, and Box2D reports a chain once per segment whose box matches.
    found.erase(std::unique(found.begin(), found.end(),
                            [](auto& a, auto& b) { return a.first == b.first; }),
                found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::Impl::OverlapPoint(const glm::vec2& p, uint32_t mask,
                                                        bool triggers) {
    SyncFromTransforms();
    std::vector<std::pair<uint32_t, Collider*>> found;
    const b2Vec2 point = ToB2(p);
    QueryCallback query([&](b2Fixture* f) {
        // A chain has no inside, so TestPoint is false for it and walls are not returned here.
        if (!Accepts(f, mask, triggers) || !f->TestPoint(point)) return;
        found.emplace_back(RecordOf(f)->id, RecordOf(f)->collider);
    });
    b2AABB box;
    box.lowerBound = point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = point + b2Vec2(b2_linearSlop, b2_linearSlop);
    _world.QueryAABB(&query, box);
    return Sorted(found);
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapCircle(const glm::vec2& c, float radius,
                                                         uint32_t mask, bool triggers) {
    SyncFromTransforms();
    std::vector<std::pair<uint32_t, Collider*>> found;
    b2CircleShape circle;
    circle.m_p = ToB2(c);
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform identity;
    // The circle is already in world coordinates, so its own transform is the identity.
    identity.SetIdentity();
    QueryCallback query([&](b2Fixture* f) {
        if (!Accepts(f, mask, triggers)) return;
        const b2Shape* shape = f->GetShape();
        // A chain has one child per segment; the first that overlaps is enough.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, identity, f->GetBody()->GetTransform())) {
                found.emplace_back(RecordOf(f)->id, RecordOf(f)->collider);
                return;
            }
        }
    });
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    _world.QueryAABB(&query, box);
    return Sorted(found);
}

bool PhysicsWorld::Impl::Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                 float maxDistance, float height, RaycastHit& hit, uint32_t mask,
                                 bool triggers) {
    // The negated comparisons below also turn away NaN, and a rejected ray skips the sync.
    float length = glm::length(direction);
    // Box2D rejects a ray of no length.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
    SyncFromTransforms();
    glm::vec2 end = origin + direction / length * maxDistance;
    NearestRay ray([&](b2Fixture* f) { return Accepts(f, mask, triggers); });
    _world.RayCast(&ray, ToB2(origin), ToB2(end));
    if (!ray.hit) return false;
    hit.collider = RecordOf(ray.hit)->collider;
    hit.point = glm::vec3(ray.bestPoint.x, height, ray.bestPoint.y);
    hit.normal = glm::vec3(ray.bestNormal.x, 0.0f, ray.bestNormal.y);
    // The fraction runs along the whole ray. Direction (3, 4) with maxDistance 10 ends 10 units
    // away at offset (6, 8), so a hit at 0.25 is 2.5 units off.
    hit.distance = ray.bestFraction * maxDistance;
    return true;
}

}  // namespace engine
