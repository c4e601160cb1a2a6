/*
 * Says whether a zone is worth standing in; a failed cast means no bakery.
 */
#include "game/autoplay/BakeryBot.h"

#include "game/facilities/bakery/BakeryProcessingZone.h"

namespace game {

bool BakeryBot::WorthWorking(const FacilityZone& zone) {
    const auto* bakery = dynamic_cast<const BakeryProcessingZone*>(&zone);
    return !bakery || bakery->HasRoom();
}

}  // namespace game
