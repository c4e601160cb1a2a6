/*
 * Sign and magnitude of floats; the flag overload only picks a threshold and leaves the comparison
 * to the other one.
 */
#include "game/utils/FloatExtensions.h"

#include <cmath>
#include <limits>

namespace game {

int exSign(float val, bool checkEpsilon) {
    return exSign(val, checkEpsilon ? std::numeric_limits<float>::denorm_min() : 0.0f);
}

int exSign(float val, float roundZero) {
    if (val == 0.0f || std::fabs(val) < roundZero) return 0;
    return val > 0.0f ? 1 : -1;
}

float exAbs(float val) {
    return std::fabs(val);
}

}  // namespace game
