#pragma once

#include "game/core/BaseObject.h"
#include "game/units/UnitModules.h"

#include "engine/core/Fwd.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

namespace game {

// Walks and turns a unit. A walk is a routine on this component that steps
// towards its target once per frame at Stats.MoveSpeed x the speed factor,
// lands exactly on it and ends; it never gives up, so a blocked unit (or one
// whose factor is still 0, as it is until a brain sets it) walks on until the
// walk is stopped or replaced. The base moves the transform directly;
// UnitCharacterMove moves through a character controller.
class UnitMove : public BaseObject {
public:
    static constexpr float DistanceThreshold = 0.01f;

    void Init(const UnitModules& modules) { _unitModules = modules; }

    // True while a walk routine runs.
    virtual bool IsMoving() const;
    // Turns at once to face the point at the unit's own height (about the vertical axis only).
    virtual void MMLookAt(const glm::vec3& target);
    // One smoothing step towards facing the point (height difference included), by
    // frame time x speed; the caller repeats it each frame.
    virtual void MMLookSmoothAt(const glm::vec3& target, float speed);
    // Stops the tweens on the unit's transform and turns to face the point over `time`
    // seconds of game time.
    virtual void MMLookSmoothTime(const glm::vec3& target, float time);
    virtual void MMTeleportTo(const glm::vec3& position);
    virtual void MMSetCollidersState(bool active);
    // Stops the walk; with setToIdle the animation state becomes Idle.
    virtual void MMStopAllMovement(bool setToIdle);
    virtual void MMSetMoveSpeedModifier(float modifier);
    // Replaces any running walk with one to `target`; its first step is taken now.
    // With setAnimState the walk shows Walk and ends in Idle with WalkSpeed 0.
    virtual void MMMoveToPosition(const glm::vec3& target, bool setAnimState);

    float SpeedModifier() const { return _speedModifier; }
    const UnitModules& Modules() const { return _unitModules; }

    static void DescribeFields(engine::FieldSet&) {}

protected:
    virtual engine::Routine MoveToRoutine(glm::vec3 target, bool setAnimState);
    // One frame's step of a walk, in world units.
    virtual void MoveBy(const glm::vec3& step);
    void OnDisable() override;

    engine::RoutineHandle walk_cWalkRoutine;
    UnitModules _unitModules;
    float _speedModifier = 0.0f;
};

}  // namespace game
