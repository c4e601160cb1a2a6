#pragma once

#include "game/core/Enums.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

namespace game {

// The last zone report the player's brain took in.
struct PlayerFacilityState {
    bool IsInFacility = false;
    eFacility Facility = eFacility::Undefined;
    eFacilityZone ZoneType = eFacilityZone::Undefined;
    engine::Ref<FacilityZone> Zone;
    // Seconds left of the follow point's shift towards (or back from) a focused zone.
    float ViewTimer = 0.0f;
};

}  // namespace game
