#pragma once

#include "engine/core/Ref.h"
#include "game/ui/SceneFwd.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// What the bot does about sleeping managers, as a player would: a manager
// asleep shows his wake-up trigger beside him (with the pointer and the sleep
// particles), and walking into it wakes him. The bot walks to the nearest.
class ManagerWaker {
public:
    // The armed wake-up trigger nearest to `from` among the zones on screen, or nullptr.
    static FacilityZone* NearestSleeper(const std::vector<engine::Ref<FacilityZone>>& zones,
                                        const glm::vec3& from);
};

}  // namespace game
