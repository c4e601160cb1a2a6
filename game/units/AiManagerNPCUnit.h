#pragma once

#include "engine/core/Fwd.h"
#include "game/ui/SceneFwd.h"
#include "game/units/ANPCUnitBrain.h"

#include <functional>

namespace game {

// A facility's manager: the generic NPC's orders, and its Unit for the sleep
// registry. Callbacks get the brain itself.
class AiManagerNPCUnit : public ANPCUnitBrain {
public:
    using Callback = std::function<void(AiManagerNPCUnit*)>;

    // The Unit of its module record; nullptr before the unit has started.
    game::Unit* Unit() const;
    bool IsReady() const { return IsStarted(); }
    void MoveUnitTowardsPoint(const glm::vec3& targetSpot, Callback callback = {});
    void RotateUnitTowardsPoint(const glm::vec3& targetSpot, float timeToRotate,
                                Callback callback = {});
    void TeleportUnitToPoint(const glm::vec3& targetSpot) { Teleport(targetSpot); }
    void SetLookAt(const glm::vec3& targetSpot) { LookAtNow(targetSpot); }
    // Applied as soon as the unit has started (tried again every frame until then).
    void SetAnimation(eAnimState setState) { Animate(setState); }

    static void DescribeFields(engine::FieldSet&) {}
};

}  // namespace game
