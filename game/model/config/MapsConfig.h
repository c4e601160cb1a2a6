#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"
#include "game/model/config/MapInfo.h"

#include <vector>

namespace game {

// The maps of the game, one entry per map in play order (the next map is the entry after the
// current one).
class MapsConfig {
public:
    eMap DefaultMap = eMap::Beggar;  // the map a new game starts on
    std::vector<MapInfo> Maps;

    // The first entry for `map`, or nullptr.
    const MapInfo* GetMapInfo(eMap map) const;

    // Refuses a list that does not hold Beggar, Flats and Mansion once each, in that order.
    void Read(const engine::JsonRead& at);
};

}  // namespace game
