#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Base of scene components that read and move their own object. The
// transform reference is fixed for the component's life (an object owns its
// transform), so the accessors reach it directly. Rotations as quaternions
// (_q) or Euler degrees (_e).
class BaseObject : public engine::Component {
public:
    glm::vec3 obj_position() const { return transform().position(); }
    void obj_position(const glm::vec3& p) { transform().SetPosition(p); }
    glm::vec3 obj_local_position() const { return transform().localPosition(); }
    void obj_local_position(const glm::vec3& p) { transform().SetLocalPosition(p); }

    glm::quat obj_rotation_q() const { return transform().rotation(); }
    void obj_rotation_q(const glm::quat& q) { transform().SetRotation(q); }
    glm::vec3 obj_rotation_e() const { return transform().eulerAngles(); }
    void obj_rotation_e(const glm::vec3& degrees) { transform().SetEulerAngles(degrees); }
    glm::quat obj_local_rotation_q() const { return transform().localRotation(); }
    void obj_local_rotation_q(const glm::quat& q) { transform().SetLocalRotation(q); }
    glm::vec3 obj_local_rotation_e() const { return transform().localEulerAngles(); }
    void obj_local_rotation_e(const glm::vec3& degrees) {
        transform().SetLocalEulerAngles(degrees);
    }

    glm::vec3 obj_forward() const { return transform().forward(); }
    // Turns the object to face along `direction`; a zero direction changes nothing.
    void obj_forward(const glm::vec3& direction) {
        transform().LookAt(transform().position() + direction);
    }

    glm::vec3 obj_scale() const { return transform().localScale(); }
    void obj_scale(const glm::vec3& s) { transform().SetLocalScale(s); }
    // Uniform scale: reads the x scale, writes all three.
    float obj_scale_f() const { return transform().localScale().x; }
    void obj_scale_f(float s) { transform().SetLocalScale(glm::vec3(s)); }
};

}  // namespace game
