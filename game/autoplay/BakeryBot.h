#pragma once

namespace game {

class FacilityZone;

// What the bot knows of the flats' bakery, as a player sees it: a full set of
// plates is not worth standing at (the courier has to come first). The courier
// needs nothing: he runs by himself.
class BakeryBot {
public:
    // False for a bakery whose plates are all full; true for any other zone.
    static bool WorthWorking(const FacilityZone& zone);
};

}  // namespace game
