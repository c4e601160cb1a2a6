/*
 * Routes a clip event by its exact, case-sensitive name and ignores other names.
 */
#include "game/facilities/production/RoboHandEvents.h"

namespace game {

void RoboHandEvents::OnAnimationEvent(const std::string& function) {
    if (function == "PickUp") {
        PickUp();
    } else if (function == "Release") {
        Release();
    }
}

}  // namespace game
