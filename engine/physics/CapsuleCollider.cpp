/*
 * Gives physics a circle for an upright capsule: the radius shapes the outline, so setting it
 * calls ShapeChanged, while the height is merely described as a field.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/FieldRegistry.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {_center.x, _center.z};
    s.radius = _radius;
    return s;
}

void CapsuleCollider::DescribeFields(FieldSet& f) {
    Collider::DescribeFields(f);
    f.Field("Radius", &CapsuleCollider::_radius);
    f.Field("Height", &CapsuleCollider::_height);
}

}  // namespace engine
