/*
 * Checks the sign and magnitude helpers for floats and ints, with most attention on zero and the
 * limits.
 */
#include "game/utils/FloatExtensions.h"
#include "game/utils/IntExtensions.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(FloatSign, ReportsMinusZeroOrPlus) {
    EXPECT_EQ(exSign(2.5f), 1);
    EXPECT_EQ(exSign(-0.1f), -1);
    EXPECT_EQ(exSign(0.0f), 0);
    EXPECT_EQ(exSign(-0.0f, true), 0);
    // Even a tiny value keeps its sign with the flag set. If true were taken as a band width of 1,
    // this would give 0.
    EXPECT_EQ(exSign(1e-30f, true), 1);
}

TEST(FloatSign, RoundZeroWidensTheZeroBand) {
    // The band's upper edge lies outside it: 0.05 counts as zero, but 0.1 itself is already
    // positive.
    const std::pair<float, int> cases[] = {
        {0.05f, 0}, {-0.05f, 0}, {0.2f, 1}, {-0.2f, -1}, {0.1f, 1}};
    for (const auto& [value, sign] : cases) EXPECT_EQ(exSign(value, 0.1f), sign) << value;
}

TEST(NumberAbs, GivesMagnitudes) {
    EXPECT_EQ(exAbs(-3.5f), 3.5f);
    EXPECT_EQ(exAbs(-5), 5);
    EXPECT_EQ(exAbs(5), 5);
    // The smallest int has no positive counterpart, so it comes back unchanged and still negative.
    EXPECT_EQ(exAbs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(IntSign, ReportsMinusZeroOrPlus) {
    EXPECT_EQ(exSign(-7), -1);
    EXPECT_EQ(exSign(0), 0);
    EXPECT_EQ(exSign(9), 1);
}

}  // namespace
}  // namespace game
