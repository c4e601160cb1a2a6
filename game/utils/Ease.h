#pragma once

#include "game/utils/EaseType.h"

namespace game {

// Easing curves over a progress t. t is clamped to [0, 1] first, so every
// curve starts at its value at 0 (0, but 1 for `instant`) and ends at 1. The
// in-out kinds switch halves at t < 0.5; `custom_easeInOverSize` overshoots to
// about 1.09 near t = 0.9 and is the only one that leaves [0, 1]. A value
// outside the enumeration (from old data) eases linearly.
class Ease {
public:
    static float Do(float t, EaseType type);
    static float Do(EaseType type, float t) { return Do(t, type); }
};

}  // namespace game
