/*
 * Registers the test-only component types by name; the fixture's SetUp runs this before creating
 * each test's world.
 */
#include "FacilityTestWorld.h"
#include "FacilityProbes.h"

#include "engine/data/FieldRegistry.h"

namespace game::facilitytest {

void RegisterFacilityTestComponents() {
    engine::FieldRegistry& types = engine::FieldRegistry::Get();
    types.Add<FacilityTestWindow>("FacilityTestWindow");
    types.Add<ProbeProcessingZone>("ProbeProcessingZone");
}

}  // namespace game::facilitytest
