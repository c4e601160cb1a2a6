/*
 * Pins the arithmetic of balance formulas and the way a facility uses them. A level first selects
 * one segment from a list, the segment computes a double, and FacilityInfo rounds that to a whole
 * number. The tests take these stages one by one and then together, including levels below the
 * first segment, empty lists and 32-bit overflow.
 */
#include "game/model/config/BalanceFormula.h"

#include "game/model/config/FacilityInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace game {
namespace {

using F = eFormulaType;

TEST(BalanceFormulaTest, ValueByType) {
    struct Case {
        BalanceFormula Formula;
        int32_t Level;
        double Expected;
    };
    // The fields are type, first level, K and bonus. The square type gives K * level * level +
    // bonus, so level 3 gives 2.5 * 9 + 0.5 = 23. Static returns K and ignores both level and
    // bonus; None and a value outside the enum give 0.
    const Case cases[] = {
        {{F::KoefSqMultiply_PlusBonus, 1, 2.5, 0.5}, 3, 23.0},
        {{F::KoefSqMultiply_PlusBonus, 1, 0.5, 0}, 1, 0.5},
        {{F::KoefSqMultiply_PlusBonus, 1, 0.5, 0}, 3, 4.5},
        {{F::KoefSqMultiply_PlusBonus, 1, -1, 10}, -2, 6},
        {{F::Static, 1, 7.25, 100}, 1, 7.25},
        {{F::Static, 1, 7.25, 100}, 500, 7.25},
        {{F::None, 1, 3, 4}, 2, 0},
        {{static_cast<F>(5), 1, 3, 4}, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.Formula.GetValue(c.Level), c.Expected) << "level " << c.Level;
    }
}

// 46340 is the largest level whose square fits in a signed 32-bit integer. The square of 65536 is
// 2^32 and that of the minimum is 2^62, so both wrap to 0. Computing the square in double or 64
// bits would change these results.
TEST(BalanceFormulaTest, LevelSquareWrapsAsA32BitProduct) {
    const BalanceFormula f(F::KoefSqMultiply_PlusBonus, 1, 1, 0);
    EXPECT_DOUBLE_EQ(f.GetValue(46340), 2147395600.0);
    EXPECT_DOUBLE_EQ(f.GetValue(46341), -2147479015.0);  // 2147488281 - 2^32
    EXPECT_DOUBLE_EQ(f.GetValue(65536), 0.0);
    EXPECT_DOUBLE_EQ(f.GetValue(std::numeric_limits<int32_t>::min()), 0.0);
}

TEST(BalanceFormulaTest, SegmentChoiceTakesTheLastQualifyingInListOrder) {
    const std::vector<BalanceFormula> ordered{
        {F::Static, 1, 100}, {F::Static, 10, 200}, {F::Static, 20, 300}};
    const std::vector<BalanceFormula> unordered{{F::Static, 10, 200}, {F::Static, 1, 100}};
    struct Case {
        const std::vector<BalanceFormula>* Segments;
        int32_t Level;
        double Expected;
    };
    // The last segment in the list with FromLevel <= level wins, not the one with the highest
    // FromLevel: unordered at level 12 gives 100 though the segment from 10 also qualifies. If
    // none qualifies the first is used, so unordered at 0 gives 200.
    const Case cases[] = {
        {&ordered, 15, 200},   {&ordered, 0, 100},   {&ordered, -5, 100},  {&ordered, 1, 100},
        {&ordered, 9, 100},    {&ordered, 10, 200},  {&ordered, 20, 300},  {&ordered, 999, 300},
        {&unordered, 12, 100}, {&unordered, 5, 100}, {&unordered, 0, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceFormula::Select(*c.Segments, c.Level).GetValue(c.Level), c.Expected)
            << "level " << c.Level;
    }
}

TEST(BalanceFormulaTest, AnEmptyListGivesANoneSegment) {
    // The reference is read after the temporary list is gone, so the None segment must not live in
    // that list.
    const BalanceFormula& chosen = BalanceFormula::Select({}, 3);
    EXPECT_EQ(chosen.FormulaType(), F::None);
    EXPECT_EQ(chosen.GetValue(3), 0);
}

TEST(BalanceFormulaTest, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        double Value;
        double Expected;
    };
    // 4503599627370495.5 is 2^52 - 0.5, the largest double with a fraction, and its tie goes up to
    // the even 2^52. For -0.5 the sign of zero is not checked, as -0.0 equals 0.
    const Case cases[] = {
        {2.5, 2},     {3.5, 4},
        {-2.5, -2},   {-3.5, -4},
        {0.5, 0},     {1.5, 2},
        {0.49, 0},    {0.51, 1},
        {-0.5, 0},    {23.0, 23},
        {4.4999, 4},  {-1.2, -1},
        {1e17, 1e17}, {4503599627370495.5, 4503599627370496.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceFormula::RoundHalfToEven(c.Value), c.Expected) << c.Value;
    }
}

TEST(BalanceFormulaTest, FacilityValuesAreRoundedSegmentValues) {
    FacilityInfo info;
    info.SetIncomeFormula({{F::KoefSqMultiply_PlusBonus, 1, 2.5, 0.5}});
    info.SetProcessingFormula({{F::KoefSqMultiply_PlusBonus, 1, 0.5, 0}});
    // Level 4 stays on the flat 60. Level 5 moves to the second segment: 10 * 25 + 0.5 = 250.5, a
    // tie that rounds down to the even 250.
    info.SetUpgradeFormula({{F::Static, 1, 60}, {F::KoefSqMultiply_PlusBonus, 5, 10, 0.5}});
    info.SetXpRewardFormula({{F::Static, 1, 2.5}});

    EXPECT_EQ(info.GetIncome(3), 23);
    EXPECT_EQ(info.GetProcessing(1), 0);
    EXPECT_EQ(info.GetProcessing(3), 4);
    EXPECT_DOUBLE_EQ(info.GetProcessingFormula(3).GetValue(3), 4.5);
    EXPECT_EQ(info.GetUpgrade(4), 60);
    EXPECT_EQ(info.GetUpgrade(5), 250);
    EXPECT_EQ(info.GetUpgradeFormula(5).ActiveFromLevel(), 5);
    EXPECT_EQ(info.GetXperience(7), 2);
    EXPECT_EQ(info.GetXperienceFormula(7).K(), 2.5);
}

TEST(BalanceFormulaTest, AFacilityWithoutSegmentsReadsZero) {
    const FacilityInfo info;
    EXPECT_EQ(info.GetProcessing(1), 0);
    EXPECT_EQ(info.GetIncome(1), 0);
    EXPECT_EQ(info.GetUpgrade(2), 0);
    EXPECT_EQ(info.GetXperience(2), 0);
}

}  // namespace
}  // namespace game
