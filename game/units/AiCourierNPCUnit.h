#pragma once

#include "engine/core/Fwd.h"
#include "game/units/ANPCUnitBrain.h"

#include <functional>

namespace game {

// The courier: the generic NPC's walks, turns and jumps, plus its cargo. A
// plain walk drops the cargo pose; a cargo walk keeps walking with it after
// arriving, until the owner changes the animation. Callbacks get the brain.
class AiCourierNPCUnit : public ANPCUnitBrain {
public:
    using Callback = std::function<void(AiCourierNPCUnit*)>;

    bool IsReady() const { return IsStarted(); }
    void MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    void MoveUnitWithCargoTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    void RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                Callback callback = {});
    void TeleportUnitToPoint(const glm::vec3& targetSpot) { Teleport(targetSpot); }
    void SetLookAt(const glm::vec3& targetSpot) { LookAtNow(targetSpot); }
    // Sets the animator's "HasCargo"; nothing before the unit has started.
    void SetCargo(bool hasCargo);

    static void DescribeFields(engine::FieldSet&) {}
};

}  // namespace game
