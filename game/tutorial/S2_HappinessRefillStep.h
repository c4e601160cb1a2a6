#pragma once

#include "game/tutorial/ANeedRefillStep.h"

namespace game {

// s2_flats_happiness_money_refill: leads to the toilet when happiness drops
// to 0.7.
class S2_HappinessRefillStep : public ANeedRefillStep {
public:
    static constexpr float HappinessTriggerValue = 0.7f;

    S2_HappinessRefillStep();
};

}  // namespace game
