#include "game/utils/Rounding.h"

#include <cmath>
#include <limits>

namespace game {

// nearbyint follows the current rounding mode, which the game never changes
// from round-to-nearest-even; std::round would send halves away from zero.
double RoundHalfToEven(double value) {
    return std::nearbyint(value);
}

float RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

int32_t RoundToInt32(float value) {
    if (std::isnan(value)) return 0;
    double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

}  // namespace game
