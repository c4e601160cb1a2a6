/*
 * Scans the zones for armed wake-up triggers and returns the nearest in a straight line, walls not
 * counted.
 */
#include "game/autoplay/ManagerWaker.h"

#include "game/facilities/managers/ManagerWakeUpTrigger.h"

#include "engine/core/Object.h"

#include <glm/geometric.hpp>
#include <limits>

namespace game {

FacilityZone* ManagerWaker::NearestSleeper(const std::vector<engine::Ref<FacilityZone>>& zones,
                                           const glm::vec3& from) {
    FacilityZone* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : zones) {
        // A null from the ref stays null through the cast and is skipped like a zone of another
        // kind.
        auto* trigger = dynamic_cast<ManagerWakeUpTrigger*>(ref.Get());
        if (!trigger || !trigger->isActiveAndEnabled() || !trigger->IsTriggerActive()) continue;
        const float d = glm::distance(trigger->transform().position(), from);
        if (d < best) {
            best = d;
            nearest = trigger;
        }
    }
    return nearest;
}

}  // namespace game
