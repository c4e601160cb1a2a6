/*
 * Pins down the easing curves by value and by rule. A table checks each kind at chosen progress
 * values, and the rule tests loop over kinds for clamping, the meeting point of the in-out halves,
 * the overshoot, the fallback for unknown kinds and the swapped-argument overload. The last test
 * fixes the enum's numbers and names. ALL_KINDS feeds several of these loops, so its content and
 * order matter beyond one test.
 */
#include "game/utils/Ease.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace game {
namespace {

// Listed in numeric order from 0 to 14, because the stored-number test compares each entry with
// its index. A new kind belongs at the position of its number.
constexpr EaseType ALL_KINDS[] = {
    EaseType::instant,    EaseType::linear,       EaseType::easeIn_x2,
    EaseType::easeOut_x2, EaseType::easeInOut_x2, EaseType::easeIn_x3,
    EaseType::easeOut_x3, EaseType::easeInOut_x3, EaseType::easeIn_x4,
    EaseType::easeOut_x4, EaseType::easeInOut_x4, EaseType::easeIn_x5,
    EaseType::easeOut_x5, EaseType::easeInOut_x5, EaseType::custom_easeInOverSize,
};

struct EaseCase {
    EaseType Type;
    float T;
    float Expected;
};

class EaseCurve : public testing::TestWithParam<EaseCase> {};

// Expected values follow from the powers. For the squared kinds at 0.25, ease-in is 0.25 * 0.25 =
// 0.0625, ease-out is 1 - 0.75 * 0.75 = 0.4375 and in-out is 2 * 0.0625 = 0.125.
TEST_P(EaseCurve, MatchesItsFormula) {
    EXPECT_NEAR(Ease::Do(GetParam().T, GetParam().Type), GetParam().Expected, 1e-6f)
        << ToName(GetParam().Type);
}

// In-out kinds appear at 0.25 and 0.75 to reach both halves, which mirror each other: 0.125 and
// 0.875 add up to 1. The two oversize values fit t * t * t * (6 - 5t): 0.125 * 3.5 = 0.4375 and
// 0.729 * 1.5 = 1.0935.
INSTANTIATE_TEST_SUITE_P(Quarters, EaseCurve,
                         testing::Values(EaseCase{EaseType::instant, 0.25f, 1.0f},
                                         EaseCase{EaseType::linear, 0.25f, 0.25f},
                                         EaseCase{EaseType::easeIn_x2, 0.25f, 0.0625f},
                                         EaseCase{EaseType::easeOut_x2, 0.25f, 0.4375f},
                                         EaseCase{EaseType::easeInOut_x2, 0.25f, 0.125f},
                                         EaseCase{EaseType::easeInOut_x2, 0.75f, 0.875f},
                                         EaseCase{EaseType::easeIn_x3, 0.25f, 0.015625f},
                                         EaseCase{EaseType::easeOut_x3, 0.25f, 0.578125f},
                                         EaseCase{EaseType::easeInOut_x3, 0.25f, 0.0625f},
                                         EaseCase{EaseType::easeInOut_x3, 0.75f, 0.9375f},
                                         EaseCase{EaseType::easeIn_x4, 0.25f, 0.00390625f},
                                         EaseCase{EaseType::easeOut_x4, 0.25f, 0.68359375f},
                                         EaseCase{EaseType::easeInOut_x4, 0.25f, 0.03125f},
                                         EaseCase{EaseType::easeInOut_x4, 0.75f, 0.96875f},
                                         EaseCase{EaseType::easeIn_x5, 0.25f, 0.0009765625f},
                                         EaseCase{EaseType::easeOut_x5, 0.25f, 0.7626953125f},
                                         EaseCase{EaseType::easeInOut_x5, 0.25f, 0.015625f},
                                         EaseCase{EaseType::easeInOut_x5, 0.75f, 0.984375f},
                                         EaseCase{EaseType::custom_easeInOverSize, 0.5f, 0.4375f},
                                         EaseCase{EaseType::custom_easeInOverSize, 0.9f, 1.0935f}),
                         [](const auto& info) {
                             // Some kinds occur twice, so the progress value is added to keep the
                             // test names unique.
                             return std::string(ToName(info.param.Type)) + "_At_" +
                                    testing_support::NumberName(info.param.T);
                         });

TEST(EaseRules, ClampsProgressToTheUnitRange) {
    for (EaseType type : ALL_KINDS) {
        // The instant kind is already at 1 for zero and negative progress, while the other kinds
        // start from 0.
        float start = type == EaseType::instant ? 1.0f : 0.0f;
        EXPECT_EQ(Ease::Do(-0.5f, type), start) << ToName(type);
        EXPECT_EQ(Ease::Do(0.0f, type), start) << ToName(type);
        EXPECT_EQ(Ease::Do(1.0f, type), 1.0f) << ToName(type);
        EXPECT_EQ(Ease::Do(2.0f, type), 1.0f) << ToName(type);
    }
}

TEST(EaseRules, InOutKindsMeetAtHalfFromTheSecondBranch) {
    for (EaseType type : {EaseType::easeInOut_x2, EaseType::easeInOut_x3, EaseType::easeInOut_x4,
                          EaseType::easeInOut_x5}) {
        // At the middle both halves give the same value, for the squared kind 2 * 0.25 and 1 - 2 *
        // 0.25, so the curve has no jump there.
        EXPECT_FLOAT_EQ(Ease::Do(0.5f, type), 0.5f) << ToName(type);
    }
}

TEST(EaseRules, OverSizePeaksAboveOneNearNineTenths) {
    float peakT = 0.0f;
    float peak = 0.0f;
    // Scans in steps of 0.001 and keeps the first highest value. The position tolerance of 0.002
    // is therefore two steps. On t * t * t * (6 - 5t) the slope is zero at exactly 0.9.
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        if (Ease::Do(t, EaseType::custom_easeInOverSize) > peak) {
            peak = Ease::Do(t, EaseType::custom_easeInOverSize);
            peakT = t;
        }
    }
    EXPECT_NEAR(peakT, 0.9f, 0.002f);
    EXPECT_NEAR(peak, 1.0935f, 1e-4f);
}

// Numbers outside the enum, above or below, return the progress unchanged instead of failing.
TEST(EaseRules, UnknownKindEasesLinearly) {
    EXPECT_FLOAT_EQ(Ease::Do(0.3f, static_cast<EaseType>(99)), 0.3f);
    EXPECT_FLOAT_EQ(Ease::Do(0.3f, static_cast<EaseType>(-1)), 0.3f);
}

TEST(EaseRules, KindFirstOverloadAgrees) {
    // 0.37 is neither an end nor the middle, so a mix-up of arguments or kinds is likely to show.
    for (EaseType type : ALL_KINDS)
        EXPECT_EQ(Ease::Do(type, 0.37f), Ease::Do(0.37f, type)) << ToName(type);
}

// Progress is 1 - 2.5 / 5 = 0.5, and 0.5 * 3 = 1.5. The same expression gives the full 3 at
// distance 0 and nothing from distance 5 on, where clamping holds it at 0.
TEST(EaseRules, LinearWallPushMovesBlockBy1_5) {
    // A block 2.5 units from the target, radius 5, push power 3.
    EXPECT_FLOAT_EQ(Ease::Do(1.0f - 2.5f / 5.0f, EaseType::linear) * 3.0f, 1.5f);
}

// The numbers are stored as data, so renumbering or renaming a kind would change what existing
// data means. Each name must also lead back to its own kind.
TEST(EaseTypeValues, AreTheStoredNumbersAndNames) {
    for (size_t i = 0; i < std::size(ALL_KINDS); ++i) {
        EXPECT_EQ(static_cast<int32_t>(ALL_KINDS[i]), static_cast<int32_t>(i));
        EXPECT_EQ(EaseTypeFromName(ToName(ALL_KINDS[i])), ALL_KINDS[i]);
    }
    EXPECT_EQ(ToName(EaseType::custom_easeInOverSize), "custom_easeInOverSize");
    // 15 is the first number past the list and has no name.
    EXPECT_EQ(ToName(static_cast<EaseType>(15)), "");
    // Only whole names match. This one is just the beginning of several real names.
    EXPECT_EQ(EaseTypeFromName("easeOut"), std::nullopt);
}

}  // namespace
}  // namespace game
