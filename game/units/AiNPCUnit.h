#pragma once

#include "engine/core/Fwd.h"
#include "game/units/ANPCUnitBrain.h"

#include <functional>

namespace game {

// The generic NPC (the wife in the bedroom): walks, turns, jumps and changes
// its animation on its owner's orders. Callbacks get the brain itself.
class AiNPCUnit : public ANPCUnitBrain {
public:
    using Callback = std::function<void(AiNPCUnit*)>;

    bool IsReady() const { return IsStarted(); }
    // Walks to the point at 0.3 x MoveSpeed, with the walk animation, then calls back.
    void MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    // Turns to face the point over `timeToRotate` seconds of game time, then calls back.
    void RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                Callback callback = {});
    // Jumps to the point; a running walk goes on from there towards its target.
    void TeleportUnitToPoint(const glm::vec3& targetSpot) { Teleport(targetSpot); }
    // Turns at once, about the vertical axis; nothing before the unit has started.
    void SetLookAt(const glm::vec3& targetSpot) { LookAtNow(targetSpot); }
    void SetAnimation(eAnimState setState) { Animate(setState); }

    static void DescribeFields(engine::FieldSet&) {}
};

}  // namespace game
