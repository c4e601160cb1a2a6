#include "game/autoplay/ProductionWork.h"

#include "game/facilities/FacilityProcessingZone.h"
#include "game/model/Facility.h"

namespace game {

bool NeedsWorker(const FacilityZone& zone, const Facility& facility) {
    if (facility.IsIdle()) return false;
    // The manager standing at the line is what tells a player it runs alone.
    const auto* processing = dynamic_cast<const FacilityProcessingZone*>(&zone);
    return !(processing && processing->IsManagerActive());
}

}  // namespace game
