#pragma once

#include "game/core/Enums.h"

#include <optional>

namespace game {

// The whole number after the last '_' of a facility's name (2 for
// Mansion_Production_Building_2); nothing when the name ends otherwise.
std::optional<int> FacilityNumber(eFacility facility);

}  // namespace game
