/*
 * Pins the easing curves at their start, midpoint and end and outside the range 0 to 1, and checks
 * the limits of the punch wave. One table drives the tests that run over all the listed curves.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// The In and Out values of a family add up to 1, such as 0.125 and 0.875 for cubic, and each InOut
// curve passes through 0.5. The Back curves leave the range 0 to 1 on purpose, at -0.0876975 and
// 1.0876975.
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},     {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},  {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f}, {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f}, {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroPassesItsMidpointAndEndsExactlyAtOne) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, so a finished tween lands on its target without rounding
        // error. Only the midpoint has a tolerance.
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(EaseTest, ProgressOutsideTheTweenIsClamped) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 2.0f), 1.0f);
    }
}

TEST(EaseTest, DefaultEaseDeceleratesWithoutOvershoot) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t = 0.05f; t < 1; t += 0.05f) {
        // OutQuad runs ahead of linear progress: at t = 0.05 it gives 1 - 0.95 * 0.95 = 0.0975.
        EXPECT_GT(ApplyEase(kDefaultEase, t), t);
        EXPECT_LE(ApplyEase(kDefaultEase, t), 1.0f);
    }
}

TEST(EaseTest, PunchWaveIsRestAtBothEndsAndStaysWithinTheAmplitude) {
    EXPECT_EQ(PunchWave(0, 4, 1), 0.0f);
    EXPECT_EQ(PunchWave(1, 4, 1), 0.0f);
    EXPECT_GT(PunchWave(1.0f / 16, 4, 1), 0.9f);  // the first swing goes towards the amplitude
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_LE(std::abs(PunchWave(t, 4, 1)), 1.0f);
        EXPECT_GE(PunchWave(t, 4, 0), 0.0f);  // no elasticity: never past the rest value
    }
}
