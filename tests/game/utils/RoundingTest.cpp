/*
 * Checks rounding to the nearest whole number with halves going to the even neighbour, for double,
 * float and the conversion to int32_t. One parameter table feeds all three forms, and a separate
 * test covers what an integer cannot hold.
 */
#include "game/utils/Rounding.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

struct RoundCase {
    double Value;
    double Expected;
};

class HalfToEven : public testing::TestWithParam<RoundCase> {};

TEST_P(HalfToEven, RoundsEveryWidth) {
    EXPECT_EQ(RoundHalfToEven(GetParam().Value), GetParam().Expected);
    // The inputs are narrowed to float first: 2.5 and the other halves are exact in both types, so
    // they stay true ties.
    EXPECT_EQ(RoundHalfToEven(static_cast<float>(GetParam().Value)),
              static_cast<float>(GetParam().Expected));
    EXPECT_EQ(RoundToInt32(static_cast<float>(GetParam().Value)),
              static_cast<int32_t>(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Values, HalfToEven,
                         testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2},
                                         RoundCase{-3.5, -4}, RoundCase{0.5, 0}, RoundCase{1.5, 2},
                                         RoundCase{2.4, 2}, RoundCase{2.6, 3}, RoundCase{-0.4, 0}),
                         [](const auto& info) {
                             return testing_support::NumberName(info.param.Value);
                         });

TEST(RoundToInt32Limits, SaturatesAndReadsNaNAsZero) {
    EXPECT_EQ(RoundToInt32(std::numeric_limits<float>::quiet_NaN()), 0);
    // A plain cast of an out-of-range float to an integer is undefined in C++, so the limits have
    // to be applied before converting.
    EXPECT_EQ(RoundToInt32(1e20f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToInt32(-1e20f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToInt32(-std::numeric_limits<float>::infinity()),
              std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace game
