/*
 * Reads the durations and effect curves of the two needs, and turns a need's fill level into a
 * multiplier. GetModifierValue evaluates the curves that Read has filled.
 */
#include "game/model/config/PlayerParametersConfig.h"

#include "engine/data/JsonRead.h"

namespace game {

float PlayerParametersConfig::GetModifierValue(ePlayerParam par, float value) const {
    switch (par) {
        case ePlayerParam::Hunger:
            return PlayerHungerAffect.Evaluate(value);
        case ePlayerParam::Happiness:
            return PlayerHappinessAffect.Evaluate(value);
        default:
            // A factor of 1 leaves the scaled amount as it is, so needs without a curve have no
            // effect.
            return 1;
    }
}

void PlayerParametersConfig::Read(const engine::JsonRead& at) {
    at.Get("PlayerHappinessTime", PlayerHappinessTime);
    at.Get("PlayerHungerTime", PlayerHungerTime);
    at.GetWith("PlayerHappinessAffect",
               [this](const engine::JsonRead& curve) { PlayerHappinessAffect.Read(curve); });
    at.GetWith("PlayerHungerAffect",
               [this](const engine::JsonRead& curve) { PlayerHungerAffect.Read(curve); });
    if (!at.Ok()) return;

    // Written as a negated comparison so that a NaN, for which every ordering test is false, is
    // refused along with zero and negative values.
    if (!(PlayerHappinessTime > 0)) at.FailAt("PlayerHappinessTime", "must be above 0 seconds");
    if (!(PlayerHungerTime > 0)) at.FailAt("PlayerHungerTime", "must be above 0 seconds");
    if (PlayerHappinessAffect.Empty()) at.FailAt("PlayerHappinessAffect", "needs at least one key");
    if (PlayerHungerAffect.Empty()) at.FailAt("PlayerHungerAffect", "needs at least one key");
}

}  // namespace game
