#pragma once

namespace game {

// -1, 0 or 1. With checkEpsilon, magnitudes below the smallest positive float
// (denormals included) count as 0 as well.
int exSign(float val, bool checkEpsilon = false);

// -1, 0 or 1, with |val| < roundZero counted as 0.
int exSign(float val, float roundZero);

float exAbs(float val);

}  // namespace game
