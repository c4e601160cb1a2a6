/*
 * Gives physics a circle outline from Center's x and z and the radius, and reports radius changes
 * through ShapeChanged.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/data/FieldRegistry.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape CircleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {_center.x, _center.z};
    s.radius = _radius;
    return s;
}

void CircleCollider::DescribeFields(FieldSet& f) {
    Collider::DescribeFields(f);
    f.Field("Radius", &CircleCollider::_radius);
}

}  // namespace engine
