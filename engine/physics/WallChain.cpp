/*
 * Stores a wall's points and loop flag and hands them to the physics code as a flat chain outline.
 */
#include "engine/physics/WallChain.h"

#include "engine/data/FieldRegistry.h"

namespace engine {

void WallChain::SetPoints(std::vector<glm::vec3> points, bool loop) {
    _points = std::move(points);
    _loop = loop;
    ShapeChanged();
}

ColliderShape WallChain::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Chain;
    s.center = {_center.x, _center.z};
    s.loop = _loop;
    s.points.reserve(_points.size());
    // Points stay in local space; BuildFixtures scales them and merges close ones.
    for (const glm::vec3& p : _points) s.points.emplace_back(p.x, p.z);
    return s;
}

void WallChain::DescribeFields(FieldSet& f) {
    Collider::DescribeFields(f);
    f.Field("Points", &WallChain::_points);
    f.Field("Loop", &WallChain::_loop);
}

}  // namespace engine
