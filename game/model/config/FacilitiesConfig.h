#pragma once

#include "engine/core/Fwd.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

// Balance values shared by all facilities. Times are seconds.
class FacilitiesConfig {
public:
    int32_t BucksPerIncome = 3;             // money props a cycle adds, at most
    float FacilityInteractionDelay = 0.5f;  // standing still before a need scene starts
    float UpgradeDelayTime = 0.25f;         // standing still before payment starts
    float UpgradeNextLevelDelayTime = 1;    // payment pause after a level-up
    float UpgradeTakeMoneyTick = 0.1f;      // time between payment ticks
    int32_t UpgradeParticlesPerTick = 5;
    int32_t UpgradeTicksRequired = 20;  // payment ticks per level
    int32_t UpgradeTickMinPrice = 5;    // smallest payment per tick
    glm::vec3 VfxSpawnOffset{0.0f};
    glm::vec3 VfxCollectOffset{0.0f};
    int32_t ManagerSleepLimit = 100;  // no manager falls asleep once this many sleep
    float ManagerSleepChance = 2;     // percent per finished cycle
    float ManagerWakeUpTime = 0.1f;   // standing in the wake-up trigger

    void Read(const engine::JsonRead& at);
};

}  // namespace game
