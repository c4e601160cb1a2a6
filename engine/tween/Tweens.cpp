/*
 * Turns each shorthand into a single call on a TweenManager and keeps no state of its own.
 * Transform tweens go through small helpers that pack the end value into a vec4 and pick the
 * manager by the transform's world. Value tweens go to the current manager instead, since a getter
 * and a setter name no world. Kill and IsTweening are tied to no single world and match by target.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Channel = TweenManager::Channel;

// Goes by the object's own world, not TweenManager::Current(), so the tween lands beside its
// object even while another world is current.
TweenManager& ManagerOf(Transform& transform) {
    return TweenManager::Install(transform.object().world());
}

TweenHandle Add(Transform& transform, Channel channel, const glm::vec3& to, float duration,
                uint8_t axes = TweenManager::kAllAxes) {
    return ManagerOf(transform).AddTransform(channel, transform, glm::vec4(to, 0), duration, axes);
}

// `axis` indexes a vec3, so it must be 0, 1 or 2. The zeros on the other axes are fillers, which
// the mask tells apart from real targets: axis 1 with `to` 5 gives (0, 5, 0) and mask 1 << 1 = 2.
TweenHandle AddAxis(Transform& transform, Channel channel, int axis, float to, float duration) {
    glm::vec3 v(0.0f);
    v[axis] = to;
    return Add(transform, channel, v, duration, static_cast<uint8_t>(1u << axis));
}

// Packed by member as x, y, z, w. The glm::quat constructor takes w first, so code that unpacks
// this must reorder.
TweenHandle AddRotation(Transform& transform, Channel channel, const glm::quat& to,
                        float duration) {
    return ManagerOf(transform).AddTransform(channel, transform, glm::vec4(to.x, to.y, to.z, to.w),
                                             duration);
}

}  // namespace

TweenHandle Tweens::Move(Transform& t, const glm::vec3& to, float d) {
    return Add(t, Channel::Position, to, d);
}
TweenHandle Tweens::MoveX(Transform& t, float to, float d) {
    return AddAxis(t, Channel::Position, 0, to, d);
}
TweenHandle Tweens::MoveY(Transform& t, float to, float d) {
    return AddAxis(t, Channel::Position, 1, to, d);
}
TweenHandle Tweens::MoveZ(Transform& t, float to, float d) {
    return AddAxis(t, Channel::Position, 2, to, d);
}

TweenHandle Tweens::LocalMove(Transform& t, const glm::vec3& to, float d) {
    return Add(t, Channel::LocalPosition, to, d);
}
TweenHandle Tweens::LocalMoveX(Transform& t, float to, float d) {
    return AddAxis(t, Channel::LocalPosition, 0, to, d);
}
TweenHandle Tweens::LocalMoveY(Transform& t, float to, float d) {
    return AddAxis(t, Channel::LocalPosition, 1, to, d);
}
TweenHandle Tweens::LocalMoveZ(Transform& t, float to, float d) {
    return AddAxis(t, Channel::LocalPosition, 2, to, d);
}

TweenHandle Tweens::Scale(Transform& t, const glm::vec3& to, float d) {
    return Add(t, Channel::LocalScale, to, d);
}
TweenHandle Tweens::Scale(Transform& t, float uniform, float d) {
    return Add(t, Channel::LocalScale, glm::vec3(uniform), d);
}

TweenHandle Tweens::Rotate(Transform& t, const glm::quat& to, float d) {
    return AddRotation(t, Channel::Rotation, to, d);
}
// The angles become one orientation at once, so whole turns are lost: 360 degrees about an axis
// ends where 0 does, and 270 is reached as 90 the other way.
TweenHandle Tweens::RotateEuler(Transform& t, const glm::vec3& degrees, float d) {
    return AddRotation(t, Channel::Rotation, EulerDegreesToQuat(degrees), d);
}
TweenHandle Tweens::LocalRotate(Transform& t, const glm::quat& to, float d) {
    return AddRotation(t, Channel::LocalRotation, to, d);
}
TweenHandle Tweens::LocalRotateEuler(Transform& t, const glm::vec3& degrees, float d) {
    return AddRotation(t, Channel::LocalRotation, EulerDegreesToQuat(degrees), d);
}

// `amplitude` is an offset from the starting value, not an end value as in the move shorthands.
TweenHandle Tweens::PunchPosition(Transform& t, const glm::vec3& amplitude, float d, int vibrato,
                                  float elasticity) {
    return ManagerOf(t).AddPunch(Channel::LocalPosition, t, amplitude, d, vibrato, elasticity);
}
TweenHandle Tweens::PunchScale(Transform& t, const glm::vec3& amplitude, float d, int vibrato,
                               float elasticity) {
    return ManagerOf(t).AddPunch(Channel::LocalScale, t, amplitude, d, vibrato, elasticity);
}

TweenHandle Tweens::Value(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                          const glm::vec4& to, float duration) {
    TweenManager* manager = TweenManager::Current();
    // Without a current manager the caller gets a default handle, and neither the getter nor the
    // setter is handed on.
    if (!manager) {
        Log::Error("tween: no world to run a value tween in");
        return {};
    }
    return manager->AddValue(std::move(get), std::move(set), to, duration);
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
    return TweenManager::KillInAllWorlds(target, complete);
}
bool Tweens::IsTweening(const TweenTarget& target) {
    return TweenManager::IsTweeningInAnyWorld(target);
}

}  // namespace engine
