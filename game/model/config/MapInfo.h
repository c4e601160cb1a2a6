#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"
#include "game/model/config/BalanceFormula.h"
#include "game/model/config/FacilityInfo.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One map of MapsConfig: where the player starts, what opens the next map, its facilities and
// which needs run down on it. Positions are world metres, y up, ground at y = 0.
class MapInfo {
public:
    eMap MapType = eMap::Undefined;
    int32_t LevelForNextMap = 0;      // player level that opens the next map
    std::string CurrentLevelPreview;  // picture shown by the next-map popup (asset path)
    glm::vec3 PlayerSpawnPosition{0.0f};
    glm::vec3 FirstPlayerSpawnPosition{0.0f};
    glm::vec3 FirstTimeMapOverviewPosition{0.0f};
    float FirstTimeMapOverviewZoom = 0;
    double MapBalanceMultiplier = 1;  // multiplies every money income of the map
    std::vector<FacilityInfo> Facilities;
    std::vector<ePlayerParam> ActiveParamsOnMap;

    // The experience segment for player level `level`: its value there is the experience
    // needed to go from `level` to `level` + 1 (not rounded).
    const BalanceFormula& GetMapXperienceFormula(int32_t level) const;
    // The first entry for `facility`, or nullptr when the map has none.
    const FacilityInfo* GetFacilityInfo(eFacility facility) const;

    const std::vector<BalanceFormula>& XpReqiorementFormula() const {
        return _xpReqiorementFormula;
    }
    void SetXpReqiorementFormula(std::vector<BalanceFormula> segments);

    // Also refuses a facility listed twice.
    void Read(const engine::JsonRead& at);

private:
    std::vector<BalanceFormula> _xpReqiorementFormula;
};

}  // namespace game
