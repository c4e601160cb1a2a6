/*
 * Checks the general behaviour of the noise function instead of a table of values: the fixed value
 * at whole-number points, range, smoothness, repeatability and period.
 */
#include "game/utils/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

// Gradient noise vanishes at lattice points, which lands on the middle of the 0 to 1 range.
// Negative coordinates are included.
TEST(PerlinNoiseTest, WholeNumberLatticePointsAreOneHalf) {
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y)
            EXPECT_FLOAT_EQ(PerlinNoise::Sample(static_cast<float>(x), static_cast<float>(y)),
                            0.5f);
    }
}

TEST(PerlinNoiseTest, ValuesStayInZeroToOneAndUseTheRange) {
    // Each starts at the opposite end, so the first sample replaces both. The final bounds rule
    // out a function that stays near 0.5.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float v = PerlinNoise::Sample(static_cast<float>(i) * 0.173f - 17.0f,
                                                static_cast<float>(j) * 0.131f - 13.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST(PerlinNoiseTest, NearbyPointsHaveNearbyValues) {
    for (float x = 0.05f; x < 8.0f; x += 0.37f) {
        const float a = PerlinNoise::Sample(x, 0.3f * x);
        const float b = PerlinNoise::Sample(x + 0.001f, 0.3f * x);
        // A change below 0.01 over a step of 0.001 limits the slope to about 10.
        EXPECT_LT(std::abs(a - b), 0.01f) << x;
    }
}

TEST(PerlinNoiseTest, TheSamePointGivesTheSameValueAndRepeatsEvery256) {
    EXPECT_EQ(PerlinNoise::Sample(3.7f, -1.2f), PerlinNoise::Sample(3.7f, -1.2f));
    // 259.25 is 3.25 + 256, one full period along x.
    EXPECT_NEAR(PerlinNoise::Sample(3.25f, 1.5f), PerlinNoise::Sample(259.25f, 1.5f), 1e-4f);
    // Neighbouring cells must differ at their centres, so the pattern does not simply repeat every
    // unit.
    EXPECT_NE(PerlinNoise::Sample(0.5f, 0.5f), PerlinNoise::Sample(1.5f, 0.5f));
}

}  // namespace
}  // namespace game
