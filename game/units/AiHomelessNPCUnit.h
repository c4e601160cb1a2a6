#pragma once

#include "engine/core/Fwd.h"
#include "game/units/ANPCUnitBrain.h"

#include <functional>

namespace game {

// A beggar of the queue: walks, jumps and turns in 0.3 s on the queue's
// orders. Callbacks get the brain itself.
class AiHomelessNPCUnit : public ANPCUnitBrain {
public:
    using Callback = std::function<void(AiHomelessNPCUnit*)>;

    void MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    // Turns to face the point over 0.3 s, then calls back.
    void RotateUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    void TeleportUnitToPoint(const glm::vec3& targetSpot) { Teleport(targetSpot); }
    // Drops the running walk or turn (its callback is not called).
    void SetToQueueState() { StopCurrentRoutine(); }

    static void DescribeFields(engine::FieldSet&) {}
};

}  // namespace game
