#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A rectangle on the ground: Size x by Size z (y is ignored) around Center,
// turned with the object's yaw. Without a Rigidbody it is a static wall; one
// long box slides characters along it without snagging.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size);

    ColliderShape Shape() const override;

    static void DescribeFields(FieldSet& f);

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
