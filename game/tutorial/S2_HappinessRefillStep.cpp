/*
 * Supplies the happiness parameter, threshold, toilet marker and notification to the shared refill
 * step.
 */
#include "game/tutorial/S2_HappinessRefillStep.h"

namespace game {

S2_HappinessRefillStep::S2_HappinessRefillStep()
    : ANeedRefillStep(ePlayerParam::Happiness, HappinessTriggerValue, eTutorialMarkers::flats_wc,
                      eNotificationType::Happiness) {}

}  // namespace game
