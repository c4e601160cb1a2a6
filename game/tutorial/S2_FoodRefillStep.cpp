/*
 * Supplies the hunger parameter, threshold, kitchen marker and notification to the shared refill
 * step.
 */
#include "game/tutorial/S2_FoodRefillStep.h"

namespace game {

S2_FoodRefillStep::S2_FoodRefillStep()
    : ANeedRefillStep(ePlayerParam::Hunger, HungerTriggerValue, eTutorialMarkers::flats_kitchen,
                      eNotificationType::Hunger) {}

}  // namespace game
