#include "game/facilities/FacilitySetup.h"

#include "game/facilities/FacilityZone.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void FacilitySetup::DescribeFields(engine::FieldSet& f) {
    f.Field("Facility", &FacilitySetup::_facility);
}

void FacilitySetup::Awake() {
    if (_facility == eFacility::Undefined) return;
    // Parents wake before their children, so every zone below still reads this.
    for (FacilityZone* zone : object().GetComponentsInChildren<FacilityZone>(true))
        zone->SetFacilityType(_facility);
}

}  // namespace game
