/*
 * Turns orders into routines that drive the unit's move and animation modules. Walk and Rotate
 * share the one slot _currentRoutine, and each stops its occupant before starting. Teleport and
 * Animate start their routines outside that slot. A routine touches the modules only after
 * IsStarted holds, and a finished walk or turn frees the slot and then reports to its owner, who
 * may give the next order from within the callback.
 */
#include "game/units/ANPCUnitBrain.h"

#include "game/units/UnitAnimate.h"
#include "game/units/UnitMove.h"

#include <glm/geometric.hpp>

namespace game {

void ANPCUnitBrain::StopController() {
    StopCurrentRoutine();
}

bool ANPCUnitBrain::IsMoving() const {
    UnitMove* move = _unit.Move.Get();
    return move && move->IsMoving();
}

// Walk stores its target before the routine starts, so the direction is already known while the
// order waits for the unit.
glm::vec3 ANPCUnitBrain::MoveDirection() const {
    const glm::vec3 delta = _targetPosition - obj_position();
    const float length = glm::length(delta);
    return length > 0.00001f ? delta / length : glm::vec3(0.0f);
}

bool ANPCUnitBrain::IsStarted() const {
    return static_cast<bool>(_unit.Move);
}

void ANPCUnitBrain::Walk(const glm::vec3& target, WalkKind kind, Done done) {
    _targetPosition = target;
    StopCurrentRoutine();
    StartCurrent(WalkOnRoadRoutine(target, kind, std::move(done)));
}

void ANPCUnitBrain::Rotate(const glm::vec3& target, float time, Done done) {
    // The unit's own position as target makes MoveDirection zero during a turn.
    _targetPosition = obj_position();
    StopCurrentRoutine();
    StartCurrent(RotateTowerdsRoutine(target, time, std::move(done)));
}

void ANPCUnitBrain::Teleport(const glm::vec3& target) {
    _targetPosition = obj_position();
    StartRoutine(TeleportRoutine(target));
}

void ANPCUnitBrain::LookAtNow(const glm::vec3& target) {
    if (UnitMove* move = _unit.Move.Get()) move->MMLookAt(target);
}

void ANPCUnitBrain::Animate(eAnimState state) {
    StartRoutine(SetAnimStateRoutine(state));
}

void ANPCUnitBrain::StopCurrentRoutine() {
    StopRoutine(_currentRoutine);
    _currentRoutine.Reset();
}

void ANPCUnitBrain::StartCurrent(engine::Routine routine) {
    engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // An order that finished within its first step (its unit cannot walk) has
    // already cleared the slot, and its callback may have filled it anew.
    if (handle.IsRunning()) _currentRoutine = handle;
}

engine::Routine ANPCUnitBrain::WalkOnRoadRoutine(glm::vec3 target, WalkKind kind, Done done) {
    while (!IsStarted()) co_await engine::NextFrame{};
    // IsStarted guarantees the move module here, but not the animation module, hence the null
    // checks on animate alone.
    UnitMove* move = _unit.Move.Get();
    UnitAnimate* animate = _unit.Animate.Get();
    move->MMSetMoveSpeedModifier(WALK_SPEED_FACTOR);
    move->MMLookSmoothTime(target, WALK_TURN_TIME);
    if (kind == WalkKind::WithCargo) {
        // The walk leaves the animation alone: the unit keeps walking with its
        // cargo pose after arriving, until its owner changes it.
        if (animate) {
            animate->AMSetState(eAnimState::Walk);
            animate->AMSetCargo(true);
        }
        move->MMMoveToPosition(target, false);
    } else {
        // A plain walk leaves the cargo flag as it is; only DropCargo clears it.
        move->MMMoveToPosition(target, true);
        if (kind == WalkKind::DropCargo && animate) animate->AMSetCargo(false);
    }
    while (IsMoving()) co_await engine::NextFrame{};
    // The slot is freed before the callback. A new order given there would otherwise stop this
    // very routine while it runs, and a reset after the callback would wipe the new order's
    // handle.
    _currentRoutine.Reset();
    if (done) done();
    _targetPosition = obj_position();
}

engine::Routine ANPCUnitBrain::RotateTowerdsRoutine(glm::vec3 target, float time, Done done) {
    while (!IsStarted()) co_await engine::NextFrame{};
    _unit.Move->MMLookSmoothTime(target, time);
    // The end is timed, not measured: the callback comes after the given seconds without a look at
    // the unit's facing.
    co_await engine::Seconds{time};
    // Freed before the callback for the same reason as in the walk.
    _currentRoutine.Reset();
    if (done) done();
}

engine::Routine ANPCUnitBrain::TeleportRoutine(glm::vec3 target) {
    while (!IsStarted()) co_await engine::NextFrame{};
    _unit.Move->MMTeleportTo(target);
    co_await engine::NextFrame{};
}

engine::Routine ANPCUnitBrain::SetAnimStateRoutine(eAnimState state) {
    while (!IsStarted()) co_await engine::NextFrame{};
    if (UnitAnimate* animate = _unit.Animate.Get()) animate->AMSetState(state);
}

}  // namespace game
