#include "game/utils/IntExtensions.h"

namespace game {

int exSign(int val) {
    return (val > 0) - (val < 0);
}

int exAbs(int val) {
    // Negating in unsigned arithmetic is defined for every value, unlike -val.
    unsigned magnitude = val < 0 ? 0u - static_cast<unsigned>(val) : static_cast<unsigned>(val);
    return static_cast<int>(magnitude);
}

}  // namespace game
