/*
 * Gives physics a box outline from the x and z of Size and Center, and reports size changes
 * through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/FieldRegistry.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = {_center.x, _center.z};
    // A Size of (4, 2, 1) gives half extents (2, 0.5).
    s.halfSize = glm::vec2(_size.x, _size.z) * 0.5f;
    return s;
}

void BoxCollider::DescribeFields(FieldSet& f) {
    Collider::DescribeFields(f);
    f.Field("Size", &BoxCollider::_size);
}

}  // namespace engine
