#pragma once

#include <cstdint>

namespace game {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2): the rounding of balance values and of the integer vectors.
double RoundHalfToEven(double value);
float RoundHalfToEven(float value);

// The same, as an int32. Values past the int32 range saturate and NaN gives 0,
// where a plain cast would be undefined.
int32_t RoundToInt32(float value);

}  // namespace game
