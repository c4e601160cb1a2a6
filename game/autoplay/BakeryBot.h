#pragma once

#include "game/core/Enums.h"

#include <glm/vec3.hpp>

namespace game {

class FacilityZone;

// What the bot knows of the flats' bakery, as a player sees it: a full set of
// plates is not worth standing at (the courier has to come first), and the
// bakery corner is reached through its doorway from the hall, not through the
// kitchen wall. The courier needs nothing: he runs by himself.
class BakeryBot {
public:
    // False for a bakery whose plates are all full; true for any other zone.
    static bool WorthWorking(const FacilityZone& zone);
    // Where to steer next on the way from `from` to `to` on `map`: a doorway
    // when the two lie in different rooms of the flats, else `to` itself.
    static glm::vec3 Waypoint(eMap map, const glm::vec3& from, const glm::vec3& to);
};

}  // namespace game
