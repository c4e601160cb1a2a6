#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>

namespace engine {

// An outline on the ground plane that is either solid or a trigger (PhysicsWorld
// describes bodies and trigger reports). It takes part while it is active and
// enabled; its object's scale in x and z scales it, and its object's layer is
// what query masks select. Colliders of one object share the body of that
// object's Rigidbody (static without one); colliders on children are bodies of
// their own.
class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Offset from the object's origin in its local space (y is ignored).
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

    static void DescribeFields(FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a value that Shape() reads has changed.
    void ShapeChanged();

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
};

}  // namespace engine
