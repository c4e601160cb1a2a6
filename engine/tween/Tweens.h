#pragma once

#include "engine/core/Fwd.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace engine {

// Shorthands that start one tween and return its handle. Durations are seconds
// of scaled time (SetUpdate(true) on the handle for unscaled). Every tween
// starts from the value it finds when it begins to move (after its delay).
//
// Tweens of a transform run in the manager of its object's world, are attached
// to that object (Kill(transform) stops them) and end untouched once the object
// is destroyed. Value tweens run in the current world's manager and are attached
// to nothing; call SetTarget on the handle to make them stoppable by target,
// or SetGuard to end them with an object they write to.
class Tweens {
public:
    static TweenHandle Move(Transform& transform, const glm::vec3& to, float duration);
    static TweenHandle MoveX(Transform& transform, float to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveZ(Transform& transform, float to, float duration);
    static TweenHandle LocalMove(Transform& transform, const glm::vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float to, float duration);

    // Local scale.
    static TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform& transform, float uniform, float duration);

    // Rotations take the shorter way round.
    static TweenHandle Rotate(Transform& transform, const glm::quat& to, float duration);
    static TweenHandle RotateEuler(Transform& transform, const glm::vec3& degrees, float duration);
    static TweenHandle LocalRotate(Transform& transform, const glm::quat& to, float duration);
    static TweenHandle LocalRotateEuler(Transform& transform, const glm::vec3& degrees,
                                        float duration);

    // Swings the local position or local scale around its value at the start,
    // `amplitude` per axis, with `vibrato` oscillations (see PunchWave), and
    // settles exactly back on that value.
    static TweenHandle PunchPosition(Transform& transform, const glm::vec3& amplitude,
                                     float duration, int vibrato = 10, float elasticity = 1);
    static TweenHandle PunchScale(Transform& transform, const glm::vec3& amplitude, float duration,
                                  int vibrato = 10, float elasticity = 1);

    // Any value through a getter and a setter: UI colours, opacity, material
    // values, animation layer weights, fill amounts. Vec4 is for colours.
    template <class Get, class Set>
    static TweenHandle Float(Get get, Set set, float to, float duration) {
        return Value([get = std::move(
                          get)]() mutable { return glm::vec4(static_cast<float>(get()), 0, 0, 0); },
                     [set = std::move(set)](const glm::vec4& v) mutable { set(v.x); },
                     glm::vec4(to, 0, 0, 0), duration);
    }
    template <class Get, class Set>
    static TweenHandle Vec2(Get get, Set set, const glm::vec2& to, float duration) {
        return Value([get = std::move(get)]() mutable { return glm::vec4(glm::vec2(get()), 0, 0); },
                     [set = std::move(set)](const glm::vec4& v) mutable { set(glm::vec2(v)); },
                     glm::vec4(to, 0, 0), duration);
    }
    template <class Get, class Set>
    static TweenHandle Vec3(Get get, Set set, const glm::vec3& to, float duration) {
        return Value([get = std::move(get)]() mutable { return glm::vec4(glm::vec3(get()), 0); },
                     [set = std::move(set)](const glm::vec4& v) mutable { set(glm::vec3(v)); },
                     glm::vec4(to, 0), duration);
    }
    template <class Get, class Set>
    static TweenHandle Vec4(Get get, Set set, const glm::vec4& to, float duration) {
        return Value([get = std::move(get)]() mutable { return glm::vec4(get()); },
                     [set = std::move(set)](const glm::vec4& v) mutable { set(v); }, to, duration);
    }

    // Stops the target's tweens where they stand, or with `complete` jumps them
    // to their end (see TweenManager for the completion callbacks); returns how
    // many were stopped.
    static int Kill(const TweenTarget& target, bool complete = false);
    static bool IsTweening(const TweenTarget& target);

private:
    static TweenHandle Value(std::function<glm::vec4()> get,
                             std::function<void(const glm::vec4&)> set, const glm::vec4& to,
                             float duration);
};

}  // namespace engine
