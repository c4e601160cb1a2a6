/*
 * Turns a unit and walks it to a point with a routine that works out direction and distance anew
 * each frame. MMMoveToPosition replaces the running walk, and each step goes through the virtual
 * MoveBy, so a subclass can change how the unit travels. IsMoving reads the handle in
 * walk_cWalkRoutine, which is therefore reset wherever a walk ends. Init has to supply the modules
 * first: without stats the speed is 0 and a walk makes no headway.
 */
#include "game/units/UnitMove.h"

#include "game/units/LookRotation.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitStats.h"

#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

bool UnitMove::IsMoving() const {
    return walk_cWalkRoutine.IsRunning();
}

void UnitMove::MMLookAt(const glm::vec3& target) {
    const glm::vec3 position = obj_position();
    transform().LookAt(glm::vec3(target.x, position.y, target.z));
}

void UnitMove::MMLookSmoothAt(const glm::vec3& target, float speed) {
    glm::quat look;
    if (!exLookRotation(target - obj_position(), look)) return;
    // Clamped so that a long frame turns the unit all the way at most: at speed 10 a 0.2 s frame
    // gives 2, which is cut to 1.
    const float k = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
    obj_rotation_q(glm::slerp(obj_rotation_q(), look, k));
}

void UnitMove::MMLookSmoothTime(const glm::vec3& target, float time) {
    // Done before the direction check, so an earlier turn stops even when no new one starts.
    engine::Tweens::Kill(transform());
    glm::quat look;
    // Facing the own position has no direction: the unit keeps its rotation.
    if (!exLookRotation(target - obj_position(), look)) return;
    engine::Tweens::Rotate(transform(), look, time);
}

void UnitMove::MMTeleportTo(const glm::vec3& position) {
    obj_position(position);
}

void UnitMove::MMSetCollidersState(bool) {}

void UnitMove::MMStopAllMovement(bool setToIdle) {
    StopRoutine(walk_cWalkRoutine);
    walk_cWalkRoutine.Reset();
    if (!setToIdle) return;
    if (UnitAnimate* animate = _unitModules.Animate.Get()) animate->AMSetState(eAnimState::Idle);
}

void UnitMove::MMSetMoveSpeedModifier(float modifier) {
    _speedModifier = modifier;
}

void UnitMove::MMMoveToPosition(const glm::vec3& target, bool setAnimState) {
    StopRoutine(walk_cWalkRoutine);
    walk_cWalkRoutine.Reset();
    walk_cWalkRoutine = StartRoutine(MoveToRoutine(target, setAnimState));
}

// The target is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
engine::Routine UnitMove::MoveToRoutine(glm::vec3 target, bool setAnimState) {
    if (setAnimState) {
        if (UnitAnimate* animate = _unitModules.Animate.Get())
            animate->AMSetState(eAnimState::Walk);
    }
    while (true) {
        const glm::vec3 delta = target - obj_position();
        const float dist = glm::length(delta);
        if (dist <= DistanceThreshold) break;
        const glm::vec3 dir = dist > 0.00001f ? delta / dist : glm::vec3(0.0f);
        // Read again every frame, so a new speed or factor takes effect in mid-walk.
        const UnitStats* stats = _unitModules.Stats.Get();
        const float moveSpeed = stats ? stats->MoveSpeed() : 0.0f;
        glm::vec3 velocity = moveSpeed * _speedModifier * dir;
        glm::vec3 step = velocity * engine::Time::deltaTime();
        const float stepLength = glm::length(step);
        // The last step is shortened so the unit lands exactly on the target.
        if (stepLength > dist) {
            // With speed 5, factor 1 and a 0.1 s frame the step is 0.5 long; if 0.2 is left, both
            // are scaled by 0.4, giving a step of 0.2 and a WalkSpeed of 2 / 5 = 0.4.
            step *= dist / stepLength;
            velocity *= dist / stepLength;
        }
        if (setAnimState && moveSpeed > 0.0f) {
            if (UnitAnimate* animate = _unitModules.Animate.Get())
                animate->AMSetWalkSpeed(glm::length(velocity) / moveSpeed);
        }
        MoveBy(step);
        co_await engine::NextFrame{};
    }
    // A walk that starts on its target comes straight here. The wait lets MMMoveToPosition store
    // the handle before the Reset below clears it.
    co_await engine::NextFrame{};
    if (setAnimState) {
        if (UnitAnimate* animate = _unitModules.Animate.Get()) {
            animate->AMSetState(eAnimState::Idle);
            animate->AMSetWalkSpeed(0.0f);
        }
    }
    walk_cWalkRoutine.Reset();
}

void UnitMove::MoveBy(const glm::vec3& step) {
    obj_position(obj_position() + step);
}

void UnitMove::OnDisable() {
    // Disabling stops the walk routine without running its end; a handle kept
    // past that would report a walk that no longer runs.
    walk_cWalkRoutine.Reset();
}

}  // namespace game
