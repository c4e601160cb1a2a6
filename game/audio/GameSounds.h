#pragma once

#include "game/core/Enums.h"

namespace game {

// The game's effects, made in code and put in the World's sound bank. The
// names are what the cues play and what tests read back from the recorder.
class GameSounds {
public:
    static constexpr const char* MoneyPickup = "money_pickup";
    static constexpr const char* PaymentTick = "payment_tick";
    static constexpr const char* FacilityLevelUp = "facility_level_up";
    static constexpr const char* PlayerLevelUp = "player_level_up";
    static constexpr const char* MapUnlocked = "map_unlocked";
    static constexpr const char* Button = "button";
    static constexpr const char* Footstep = "footstep";

    // The loop under a map, made the first time it is asked for; nullptr for none.
    static const char* AmbienceFor(eMap map);

    // Makes every effect once per World (later calls do nothing); the map
    // loops are made by AmbienceFor.
    static void RegisterAll();
};

}  // namespace game
