#include "FacilityTestWorld.h"
#include "FacilityProbes.h"

#include "engine/data/FieldRegistry.h"

ENGINE_REGISTER_COMPONENT(game::facilitytest::FacilityTestWindow, "FacilityTestWindow");
ENGINE_REGISTER_COMPONENT(game::facilitytest::ProbeProcessingZone, "ProbeProcessingZone");
