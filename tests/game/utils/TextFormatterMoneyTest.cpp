/*
 * Checks how amounts of money become short texts such as "1.5K", and how decimal texts are cut. An
 * amount is divided by 1000 until it fits its suffix from IdleSuffixes, and the decimals are then
 * cut, never rounded. The tables cover ordinary amounts, the suffixes up to the largest double and
 * the cutting of text; the single tests cover small, non-finite and differently typed numbers.
 */
#include "game/utils/TextFormatterExtensions.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

struct MoneyCase {
    double Amount;
    const char* Expected;
};

class IdleMoneyFormat : public testing::TestWithParam<MoneyCase> {};

TEST_P(IdleMoneyFormat, WritesGameArguments) {
    // The second argument is the number of decimals, the third the first thousand group that shows
    // them. With 1 and 1, amounts below 1000 are written whole.
    EXPECT_EQ(exFormatCoinsForUi(GetParam().Amount, 1, 1), GetParam().Expected);
}

// Cutting keeps 999999 at "999.9K" instead of lifting it to "1M". 1050 is 1.05K, cut to 1.0, and
// the trailing zero is dropped with its point, giving "1K".
INSTANTIATE_TEST_SUITE_P(
    Amounts, IdleMoneyFormat,
    testing::Values(MoneyCase{0, "0"}, MoneyCase{7, "7"}, MoneyCase{999.99, "999"},
                    MoneyCase{999, "999"}, MoneyCase{1000, "1K"}, MoneyCase{1050, "1K"},
                    MoneyCase{1999, "1.9K"}, MoneyCase{3000, "3K"}, MoneyCase{12345, "12.3K"},
                    MoneyCase{999999, "999.9K"}, MoneyCase{1000000, "1M"},
                    MoneyCase{1500000, "1.5M"}, MoneyCase{999999999, "999.9M"},
                    MoneyCase{123456789012, "123.4B"}, MoneyCase{-2500, "-2.5K"},
                    MoneyCase{0.5, "0"}, MoneyCase{2.5e15, "2.5Aa"}),
    [](const auto& info) { return testing_support::NumberName(info.param.Amount); });

// The suffix index is the power of ten divided by 3: 1e93 gives 31, which is "Ba". The largest
// double, about 179.7e306, gives 102, which is "Dt".
INSTANTIATE_TEST_SUITE_P(SuffixAnchors, IdleMoneyFormat,
                         testing::Values(MoneyCase{1e15, "1Aa"}, MoneyCase{1e18, "1Ab"},
                                         MoneyCase{1e21, "1Ac"}, MoneyCase{1e24, "1Ad"},
                                         MoneyCase{1e30, "1Af"}, MoneyCase{1e45, "1Ak"},
                                         MoneyCase{1e60, "1Ap"}, MoneyCase{1e93, "1Ba"},
                                         MoneyCase{1e171, "1Ca"}, MoneyCase{1e249, "1Da"},
                                         MoneyCase{std::numeric_limits<double>::max(), "179.7Dt"}),
                         [](const auto& info) {
                             return testing_support::NameText(info.param.Expected);
                         });

TEST(IdleMoneyFormatRules, DecimalsOnlyFromSkipThousandGroups) {
    EXPECT_EQ(exFormatCoinsForUi(12.75, 1, 0), "12.7");
    // 1999 is in group 1, below the 2 asked for, so its decimal is left out.
    EXPECT_EQ(exFormatCoinsForUi(1999, 1, 2), "1K");
    EXPECT_EQ(exFormatCoinsForUi(1234567, 2, 1), "1.23M");
}

TEST(IdleMoneyFormatRules, AmountsBelowOneAreNeverScaledUp) {
    // Counting groups by the power of ten would give -1 for 0.001, an index before the table, so
    // the group has to stop at 0.
    EXPECT_EQ(exFormatCoinsForUi(0.001, 1, 1), "0");
    EXPECT_EQ(exFormatCoinsForUi(0.000001, 1, 1), "0");
    EXPECT_EQ(exFormatCoinsForUi(0.001, 1, 0), "0");
}

TEST(IdleMoneyFormatRules, NonFiniteAmountsShowAsZero) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(exFormatCoinsForUi(nan, 1, 1), "0");
    EXPECT_EQ(exFormatCoinsForUi(inf, 1, 1), "0");
    EXPECT_EQ(exFormatCoinsForUi(-inf, 1, 1), "0");
    EXPECT_EQ(exToIdleFormat(std::numeric_limits<float>::quiet_NaN(), 1, 1), "0");
    // The unit is appended even when the amount falls back to zero.
    EXPECT_EQ(exFormatCoinsSpeed(std::numeric_limits<float>::infinity()), "0/ SEC");
    EXPECT_EQ(exDotFormat(nan, 1), "0");
    EXPECT_EQ(exDotFormat(-std::numeric_limits<float>::infinity(), 1), "0");
}

TEST(IdleMoneyFormatRules, EveryNumberTypeFormatsAlike) {
    EXPECT_EQ(exToIdleFormat(1500, 1, 1), "1.5K");
    // Five billion does not fit 32 bits, so this fails if the amount is narrowed on the way.
    EXPECT_EQ(exToIdleFormat(int64_t{5'000'000'000}, 1, 1), "5B");
    EXPECT_EQ(exToIdleFormat(2500.0f, 1, 1), "2.5K");
    EXPECT_EQ(exToIdleFormat(2500.0, 1, 1), "2.5K");
}

TEST(IdleMoneyFormatRules, SpeedAppendsPerSecond) {
    EXPECT_EQ(exFormatCoinsSpeed(1500.0f), "1.5K/ SEC");
    EXPECT_EQ(exFormatCoinsSpeed(12.0f), "12/ SEC");
}

TEST(IdleSuffixTable, HoldsLettersInOrder) {
    const auto& suffixes = IdleSuffixes();
    // One empty entry, then K, M, B and T, then four first letters with 26 second letters each: 1
    // + 4 + 104 = 109. This is an ASSERT because the loop below indexes the table up to 108.
    ASSERT_EQ(suffixes.size(), 109u);
    const std::pair<int, const char*> anchors[] = {
        {0, ""},    {1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},    {5, "Aa"},  {30, "Az"},
        {31, "Ba"}, {56, "Bz"}, {57, "Ca"}, {83, "Da"}, {107, "Dy"}, {108, "Dz"}};
    for (const auto& [index, suffix] : anchors)
        EXPECT_EQ(suffixes[index], suffix) << "index " << index;
}

struct DotCase {
    std::string Value;
    int Digits;
    const char* Expected;
};

class DecimalCut : public testing::TestWithParam<DotCase> {};

TEST_P(DecimalCut, TruncatesAndTrims) {
    // "10.05" with one digit becomes "10.0" and then "10", while "100" has no separator and keeps
    // its zeros. A comma is recognised and kept, a negative digit count acts as 0, and the sign
    // survives in "-0".
    EXPECT_EQ(exDotFormat(GetParam().Value, GetParam().Digits), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalCut,
                         testing::Values(DotCase{"12.75", 0, "12"}, DotCase{"10.05", 1, "10"},
                                         DotCase{"3,25", 1, "3,2"}, DotCase{"3.25", 1, "3.2"},
                                         DotCase{"100", 1, "100"}, DotCase{"100.00", 2, "100"},
                                         DotCase{"10.50", 3, "10.5"}, DotCase{"-0.5", 0, "-0"},
                                         DotCase{"12.75", -3, "12"}, DotCase{"", 1, ""}),
                         [](const auto& info) {
                             // The digits are part of the name because "12.75" appears twice, with
                             // 0 and with -3.
                             return testing_support::NameText(info.param.Value) + "_Digits" +
                                    testing_support::NameText(std::to_string(info.param.Digits));
                         });

TEST(DecimalCutRules, NumbersUseShortestRoundTripText) {
    EXPECT_EQ(exDotFormat(12.75, 0), "12");
    EXPECT_EQ(exDotFormat(10.05, 1), "10");
    EXPECT_EQ(exDotFormat(1.1f, 5), "1.1");
    EXPECT_EQ(exDotFormat(0.1 + 0.2, 17), "0.30000000000000004");
    // Large numbers must be written out in full; an exponent form such as "1e+20" would reach the
    // player.
    EXPECT_EQ(exDotFormat(1e20, 1), "100000000000000000000");
}

TEST(DecimalCutRules, ExplicitSeparatorIsHonoured) {
    EXPECT_EQ(exDotFormat("1|259", "|", 2), "1|25");
    // Once a separator is given, the dot is ordinary text, so nothing is cut here.
    EXPECT_EQ(exDotFormat("1.259", "|", 2), "1.259");
    EXPECT_EQ(exDotFormat("1.259", "", 2), "1.259");
}

}  // namespace
}  // namespace game
