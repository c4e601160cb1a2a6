#pragma once

#include "game/core/Enums.h"
#include "game/units/AUnitBrain.h"

#include "engine/routine/Routine.h"

#include <functional>
#include <glm/vec3.hpp>

namespace game {

// What the NPC brains share: they carry out orders from the facility that
// owns them (walk to a point and report back, turn and report back, jump,
// switch the animation) and hold no plans of their own. Every order waits,
// frame by frame, until the unit has started, so an order given in the frame
// the unit is enabled is carried out the frame after. A walk or turn replaces
// the running one without calling its callback; jumps and animation changes
// run beside it. Walks go at 0.3 x the unit's MoveSpeed.
class ANPCUnitBrain : public AUnitBrain {
public:
    static constexpr float WALK_SPEED_FACTOR = 0.3f;
    static constexpr float WALK_TURN_TIME = 0.3f;

    // Stops the running walk or turn.
    void StopController() override;

    bool IsMoving() const;
    // normalize(target - position), or (0,0,0) within 0.00001.
    glm::vec3 MoveDirection() const;
    glm::vec3 TargetPosition() const { return _targetPosition; }
    bool HasCurrentOrder() const { return _currentRoutine.IsRunning(); }

protected:
    using Done = std::function<void()>;
    enum class WalkKind : int32_t { Plain = 0, DropCargo = 1, WithCargo = 2 };

    // The module record is set and has a move module.
    bool IsStarted() const;
    void Walk(const glm::vec3& target, WalkKind kind, Done done);
    void Rotate(const glm::vec3& target, float time, Done done);
    void Teleport(const glm::vec3& target);
    void LookAtNow(const glm::vec3& target);
    void Animate(eAnimState state);
    void StopCurrentRoutine();

private:
    void StartCurrent(engine::Routine routine);
    engine::Routine WalkOnRoadRoutine(glm::vec3 target, WalkKind kind, Done done);
    engine::Routine RotateTowerdsRoutine(glm::vec3 target, float time, Done done);
    engine::Routine TeleportRoutine(glm::vec3 target);
    engine::Routine SetAnimStateRoutine(eAnimState state);

    glm::vec3 _targetPosition{0.0f};
    engine::RoutineHandle _currentRoutine;
};

}  // namespace game
