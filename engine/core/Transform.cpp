/*
 * Stores position, rotation and scale relative to the parent and caches the world matrix and
 * rotation made from them. A local setter marks the transform and its descendants dirty, and the
 * next world read rebuilds the cache through Refresh. World-space setters convert their value into
 * the parent's space and then go through the local setters. Sibling order is the order of the
 * owning list, which is the parent's children or, for a root, the scene's roots.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::quat EulerDegreesToQuat(const glm::vec3& d) {
    // Posed parts mostly turn about one axis; a zero angle is no turn, so its
    // sine and cosine are not worth taking.
    glm::vec3 r = glm::radians(d);
    // glm takes w first, so this is the identity. Multiplying in the order y, x, z means a vector
    // is turned about z first, then x, then y.
    glm::quat q(1, 0, 0, 0);
    if (r.y != 0.0f) q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    if (r.x != 0.0f) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0.0f) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 QuatToEulerDegrees(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Inverse of qy * qx * qz: read the rotation matrix entries.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about a degree of x = 90 or -90 the terms used here shrink towards zero, and y and z
    // turn about the same axis. The other branch gives the whole turn to y: x = 90, y = 30, z = 10
    // reads back as 90, 20, 0.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Wraps into [0, 360), so -30 becomes 330. The second test catches a tiny negative angle
        // that rounds to exactly 360 when added.
        if (e[i] < 0) e[i] += 360.0f;
        if (e[i] >= 360.0f) e[i] -= 360.0f;
    }
    return e;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEulerDegrees(_localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(EulerDegreesToQuat(d));
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

void Transform::MarkDirty() {
    if (_dirty) return;  // children are already dirty too
    _dirty = true;
    for (auto& c : _children) c->transform().MarkDirty();
}

// Reading the parent's matrix refreshes the ancestors first, so a clean transform never ends up
// below a dirty one. The early return in MarkDirty depends on this.
void Transform::Refresh() const {
    if (!_dirty) return;
    if (_parent) {
        _world = _parent->localToWorldMatrix() * localMatrix();
        _worldRotation = _parent->rotation() * _localRotation;
    } else {
        _world = localMatrix();
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Refresh();
    return _world;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}
glm::quat Transform::rotation() const {
    Refresh();
    return _worldRotation;
}
glm::vec3 Transform::eulerAngles() const {
    return QuatToEulerDegrees(rotation());
}
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorldMatrix();
    // The columns are the scaled axes, so their lengths give the scale without its sign: -2 reads
    // as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

void Transform::SetPosition(const glm::vec3& p) {
    if (_parent) {
        SetLocalPosition(
            glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const glm::quat& q) {
    if (_parent) {
        // World rotation is parent * local, so the parent's inverse goes on the left.
        SetLocalRotation(glm::inverse(_parent->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(EulerDegreesToQuat(d));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    // A target at the transform's own position gives no direction and normalize would yield NaN,
    // so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight along the up vector would make the cross product below vanish, so +Z takes
    // its place.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Left-handed basis with forward = +Z.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &_children[index]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _owner->scene()->roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == _owner) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _owner->scene()->MutableRoots();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == _owner; });
    if (it == list.end()) return;
    // Holds the object while it is in no list, as the list is its owner.
    auto self = *it;
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. Too large
    // an index puts it last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

// Each part of the path names a direct child of the one before, and the first child of that name
// wins. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : at->_children) {
            if (c->name() == name) {
                next = &c->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as its own child, which also makes SetParent refuse to put one under itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before Reparent, since afterwards it would be worked out from
    // the new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    _owner->world().Reparent(*_owner, newParent);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // With a world scale of 6 under a parent of scale 2, the local scale becomes 3. The floor
        // avoids dividing by zero under a flattened parent.
        SetLocalScale(ws / glm::max(ps, glm::vec3(1e-6f)));
    }
    // Needed when the local values are kept, because the new parent alone changes the world
    // matrix.
    MarkDirty();
}

}  // namespace engine
