#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

// The one random generator of the run (xoshiro256**), seedable so that a run
// with the same seed and input is the same run.
class Random {
public:
    static void Seed(uint64_t seed);
    // An integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static glm::vec2 InsideUnitCircle();
    static uint64_t NextU64();
};

}  // namespace engine
