#pragma once

#include "engine/core/Fwd.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Placement of an object in its parent's space, and the object's place in the
// hierarchy. Axes: +X right, +Y up, +Z forward; Euler angles are degrees and
// apply Z, then X, then Y (so yaw is the outermost turn). World values are
// cached and refreshed on demand when an ancestor moves.
class Transform {
public:
    explicit Transform(Object& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *_owner; }

    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns so forward points at the world point; does nothing when the point
    // is where the object stands (there is no direction to face).
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::mat4 localMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(rotation()) * d;
    }

    Transform* parent() const { return _parent; }
    // Reparents; with worldPositionStays the world placement is kept,
    // otherwise the local values are kept. nullptr makes it a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    const std::vector<std::shared_ptr<Object>>& children() const { return _children; }
    Transform* root();

private:
    friend class Object;
    friend class World;
    void MarkDirty();
    void Refresh() const;

    Object* _owner;
    Transform* _parent = nullptr;
    std::vector<std::shared_ptr<Object>> _children;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1.0f};

    mutable bool _dirty = true;
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1, 0, 0, 0};
};

glm::quat EulerDegreesToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEulerDegrees(const glm::quat& q);

}  // namespace engine
