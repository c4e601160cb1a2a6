/*
 * Reads one map and looks up its facilities and experience formula. Read takes the plain fields
 * first, then the lists, whose elements are read in turn by their own readers, and finally checks
 * across the facility entries, which no single entry could do for itself.
 */
#include "game/model/config/MapInfo.h"

#include "engine/data/JsonRead.h"

#include <string>
#include <utility>

namespace game {

const BalanceFormula& MapInfo::GetMapXperienceFormula(int32_t level) const {
    return BalanceFormula::Select(_xpReqiorementFormula, level);
}

// A linear search in list order. The pointer leads into Facilities, so it is good only until that
// vector is changed or read again.
const FacilityInfo* MapInfo::GetFacilityInfo(eFacility facility) const {
    for (const FacilityInfo& info : Facilities) {
        if (info.Facility == facility) return &info;
    }
    return nullptr;
}

void MapInfo::SetXpReqiorementFormula(std::vector<BalanceFormula> segments) {
    _xpReqiorementFormula = std::move(segments);
}

void MapInfo::Read(const engine::JsonRead& at) {
    at.Get("MapType", MapType);
    at.Get("LevelForNextMap", LevelForNextMap);
    at.Get("CurrentLevelPreview", CurrentLevelPreview);
    at.Get("PlayerSpawnPosition", PlayerSpawnPosition);
    at.Get("FirstPlayerSpawnPosition", FirstPlayerSpawnPosition);
    at.Get("FirstTimeMapOverviewPosition", FirstTimeMapOverviewPosition);
    at.Get("FirstTimeMapOverviewZoom", FirstTimeMapOverviewZoom);
    at.Get("MapBalanceMultiplier", MapBalanceMultiplier);
    BalanceFormula::ReadSegments(at, "XpReqiorementFormula", _xpReqiorementFormula);
    at.GetList("Facilities", Facilities,
               [](const engine::JsonRead& element, FacilityInfo& info) { info.Read(element); });
    at.GetList("ActiveParamsOnMap", ActiveParamsOnMap,
               [](const engine::JsonRead& element, ePlayerParam& param) { element.Read(param); });
    // The check below compares complete entries, so it is skipped when reading failed and the
    // first fault stays the one reported.
    if (!at.Ok()) return;

    // Lookups take the first entry of a facility, so a second one would be silently dead data.
    for (size_t i = 0; i < Facilities.size(); ++i) {
        // Looks only at earlier entries, so the later of two equals is blamed. If entries 0 and 2
        // name the same facility, the fault is placed at Facilities[2] and the text points back to
        // Facilities[0].
        for (size_t j = 0; j < i; ++j) {
            if (Facilities[j].Facility == Facilities[i].Facility) {
                at.Member("Facilities")
                    .At(i)
                    .FailAt("Facility", std::string(ToString(Facilities[i].Facility)) +
                                            " is listed twice (first at Facilities[" +
                                            std::to_string(j) + "])");
                return;
            }
        }
    }
}

}  // namespace game
