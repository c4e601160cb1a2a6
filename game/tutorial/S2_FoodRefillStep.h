#pragma once

#include "game/tutorial/ANeedRefillStep.h"

namespace game {

// s2_flats_food_speed_refill: leads to the kitchen when hunger drops to 0.5.
class S2_FoodRefillStep : public ANeedRefillStep {
public:
    static constexpr float HungerTriggerValue = 0.5f;

    S2_FoodRefillStep();
};

}  // namespace game
