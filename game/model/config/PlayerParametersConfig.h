#pragma once

#include "game/core/Enums.h"

#include "engine/core/Fwd.h"
#include "engine/data/Curve.h"

namespace game {

// How long the two needs last and what their fill level does: the happiness curve scales the
// money the player collects, the hunger curve the walking speed. Both curves take the need's
// fraction 0..1 (1 = full).
class PlayerParametersConfig {
public:
    float PlayerHappinessTime = 60;  // seconds a full happiness lasts
    float PlayerHungerTime = 60;     // seconds a full satiety lasts
    engine::Curve PlayerHappinessAffect;
    engine::Curve PlayerHungerAffect;

    // Hunger: the hunger curve at `value`; Happiness: the happiness curve; any other need: 1.
    float GetModifierValue(ePlayerParam par, float value) const;

    // Refuses a duration that is not above 0 (the needs model divides by it) and a curve
    // without keys (it would read 0 and take all money or all speed).
    void Read(const engine::JsonRead& at);
};

}  // namespace game
