#pragma once

#include "game/core/Enums.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace game {

// Payload of MapsModel.OnFacilityProcessingFinished: which facility, and where
// the income effect starts (the zone's processing origin).
struct FacilityProcessingArgs {
    eFacility Type = eFacility::Undefined;
    glm::vec3 Origin{0.0f};
};

// Payload of MapsModel.OnFacilityUpgradeFinished: the facility, the level it
// reached, the experience that level grants, and where the experience coins
// fly from.
struct FacilityUpgradeArgs {
    eFacility Type = eFacility::Undefined;
    int32_t Level = 0;
    double XP = 0;
    glm::vec3 Origin{0.0f};
};

}  // namespace game
