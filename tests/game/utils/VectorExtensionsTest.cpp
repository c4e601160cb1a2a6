/*
 * Checks the small vector helpers: directions and angles on the ground plane, changes to single
 * components, and conversions between two and three dimensions. The y axis points up, and a
 * heading starts at +z and turns towards +x. Results that go through roots or trigonometry are
 * compared with a tolerance, the others exactly.
 */
#include "game/utils/VectorExtensions.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <random>

namespace game {
namespace {

// The tolerance is on the distance between the two points, so the errors of all three axes count
// together.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

struct DirectionCase {
    glm::vec3 Input;
    glm::vec3 Expected;
};

TEST(VectorForward, KeepsTheNormalisedHorizontalPart) {
    // (3, -4, 4) loses its height and has length 5 on the ground, giving 0.6 and 0.8. A horizontal
    // part of 0.000005 is too short to normalise and counts as none, like a look straight down.
    const DirectionCase cases[] = {
        {{3, -4, 4}, {0.6f, 0, 0.8f}},
        {{2, 5, 0}, {1, 0, 0}},
        {{0, -1, 0}, {0, 0, 0}},
        {{0.000005f, -1, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) ExpectNear(exGetForwardDirection(c.Input), c.Expected);
}

TEST(VectorForward, DistanceIsHeightOverTangentOfPitch) {
    // At a height of 10 and a pitch of 30 degrees the distance is 10 / tan(30) = 17.32; looking
    // straight down gives 0.
    const std::pair<float, float> pitchToDistance[] = {
        {45, 10}, {30, 17.320508f}, {60, 5.773503f}, {90, 0}};
    for (const auto& [pitch, distance] : pitchToDistance) {
        EXPECT_NEAR(exGetForwardDistance(pitch, 10.0f), distance, 1e-4f) << "pitch " << pitch;
        // Only x of the angles is the pitch; 123 and 45 must have no effect.
        EXPECT_NEAR(exGetForwardDistance(glm::vec3(pitch, 123, 45), 10.0f), distance, 1e-4f)
            << "pitch " << pitch;
    }
}

TEST(VectorPerpendicular, CrossesWithUpThenRight) {
    // (1, 0, 0) crossed with up is (0, 0, 1). A vertical input is parallel to up and that product
    // is zero, so right is used instead; a zero input stays zero.
    const DirectionCase cases[] = {
        {{1, 0, 0}, {0, 0, 1}},
        {{0, 0, 2}, {-1, 0, 0}},
        {{0, 3, 0}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) ExpectNear(exGetPerpendicular(c.Input), c.Expected);
}

TEST(VectorFlags, ZeroMirrorAndSwapActOnFlaggedComponents) {
    const glm::vec3 v(1, -2, 3);
    EXPECT_EQ(exZero(v, true, false, true), glm::vec3(0, -2, 0));
    EXPECT_EQ(exMirror(v, false, true, true), glm::vec3(1, 2, -3));
    // Nothing random is expected: the flagged component changes its sign, as in exMirror.
    EXPECT_EQ(exRandom(v, true, false, false), glm::vec3(-1, -2, 3));
    EXPECT_EQ(exSwapCoord(v, glm::vec3(7, 8, 9), true, false, true), glm::vec3(7, -2, 9));
}

TEST(VectorFlags, SwapByValueSkipsExactZeros) {
    // Zero means that the component is kept, so this form cannot set one to 0. The check is exact:
    // 1e-30 counts as a value and is written.
    EXPECT_EQ(exSwapCoord(glm::vec3(1, -2, 3), 0.0f, 5.0f, 0.0f), glm::vec3(1, 5, 3));
    EXPECT_EQ(exSwapCoord(glm::vec3(1, -2, 3), -0.5f, 0.0f, 1e-30f), glm::vec3(-0.5f, -2, 1e-30f));
}

TEST(VectorConversions, MoveComponentsBetweenForms) {
    // The letters in the name say where the two components go; the extra argument fills the
    // remaining axis.
    EXPECT_EQ(exToV3xz(glm::vec2(1, 2), 5), glm::vec3(1, 5, 2));
    EXPECT_EQ(exToV3xy(glm::vec2(1, 2), 5), glm::vec3(1, 2, 5));
    EXPECT_EQ(exToV3(glm::ivec2(3, 4)), glm::vec3(3, 0, 4));
    EXPECT_EQ(exToV2xy(glm::vec3(1, 2, 3)), glm::vec2(1, 2));
    EXPECT_EQ(exToV2xz(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
    EXPECT_EQ(exToV2xy(glm::ivec3(1, 2, 3)), glm::vec2(1, 2));
    EXPECT_EQ(exToV2xz(glm::ivec3(1, 2, 3)), glm::vec2(1, 3));
    EXPECT_EQ(exToV2xyInt(glm::ivec3(1, 2, 3)), glm::ivec2(1, 2));
    EXPECT_EQ(exToV2xzInt(glm::ivec3(1, 2, 3)), glm::ivec2(1, 3));
}

TEST(VectorConversions, IntegerFormsRoundHalvesToEven) {
    // 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4.
    EXPECT_EQ(exToInt(glm::vec2(2.5f, 3.5f)), glm::ivec2(2, 4));
    EXPECT_EQ(exToInt(glm::vec3(-2.5f, 0.5f, 1.6f)), glm::ivec3(-2, 0, 2));
    EXPECT_EQ(exToV2xyInt(glm::vec3(2.5f, 3.5f, 9)), glm::ivec2(2, 4));
    EXPECT_EQ(exToV2xzInt(glm::vec3(2.5f, 9, 3.5f)), glm::ivec2(2, 4));
    EXPECT_EQ(exRoundToInt(glm::vec3(2.5f, 3.5f, -2.5f)), glm::vec3(2, 4, -2));
}

TEST(VectorComponents, AbsMaxClampAndArithmetic) {
    EXPECT_EQ(exAbs(glm::vec3(-1, 2, -3)), glm::vec3(1, 2, 3));
    EXPECT_EQ(exMax(glm::vec3(-1, 7, 3)), glm::vec3(7, 7, 7));
    // The range is -1 to 1, not 0 to 1: -3 becomes -1.
    EXPECT_EQ(exClamp01(glm::vec3(-3, 0.5f, 2)), glm::vec3(-1, 0.5f, 1));
    EXPECT_EQ(exAdd(glm::vec4(1, 2, 3, 4), 1, 1, 1, 1), glm::vec4(2, 3, 4, 5));
    EXPECT_EQ(exAdd(glm::vec3(1, 2, 3), -1, 0, 1), glm::vec3(0, 2, 4));
    EXPECT_EQ(exAdd(glm::ivec2(1, 2), 3, -4), glm::ivec2(4, -2));
    EXPECT_EQ(exDiv(glm::vec3(6, 8, 9), glm::vec3(2, 4, 3)), glm::vec3(3, 2, 3));
    EXPECT_EQ(exDiv(glm::vec2(6, 8), glm::vec2(2, 4)), glm::vec2(3, 2));
    EXPECT_EQ(exMul(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)), glm::vec3(4, 10, 18));
    EXPECT_EQ(exMul(glm::vec2(1, 2), glm::vec2(4, 5)), glm::vec2(4, 10));
}

TEST(VectorTests, IsZeroNeedsAllThreeExactlyZero) {
    // Negative zero compares equal to zero, so it passes; there is no tolerance for tiny values.
    EXPECT_TRUE(exIsZero(glm::vec3(0, -0.0f, 0)));
    EXPECT_FALSE(exIsZero(glm::vec3(0, 1e-30f, 0)));
}

TEST(VectorTests, OppositeWhenNoAxisSharesANonZeroSign) {
    struct Case {
        glm::vec3 A, B;
        bool Expected;
    };
    // An axis with a zero on either side does not count, so even two zero vectors are opposite.
    // One shared sign is enough to fail, as y does in (1, 1, 0) and (-1, 1, 0).
    const Case cases[] = {
        {{1, -1, 0}, {-1, 1, 0}, true}, {{1, 0, 0}, {-1, 2, 0}, true},
        {{0, 0, 0}, {0, 0, 0}, true},   {{-1, 0, 3}, {2, 0, -0.5f}, true},
        {{1, 1, 0}, {-1, 1, 0}, false}, {{1, 0, 0}, {2, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(exIsOpposite(c.A, c.B), c.Expected);
}

TEST(VectorAngles, HeadingLiesInZeroTo360) {
    // (-1, 0, 0) lies at -90 degrees and is reported as 270. For x = -1e-9 the angle is so
    // slightly negative that adding 360 in float gives 360 itself, which must come out as 0.
    const std::pair<glm::vec3, float> ground[] = {{{0, 0, 1}, 0},    {{1, 0, 0}, 90},
                                                  {{0, 0, -1}, 180}, {{-1, 0, 0}, 270},
                                                  {{1, 5, 1}, 45},   {{-1e-9f, 0, 1}, 0}};
    for (const auto& [v, degrees] : ground) EXPECT_NEAR(exGetAngle(v), degrees, 1e-4f);
    const std::pair<glm::vec2, float> flat[] = {{{0, 1}, 0}, {{-1, 0}, 270}, {{1, -1}, 135}};
    for (const auto& [v, degrees] : flat) EXPECT_NEAR(exGetAngle(v), degrees, 1e-4f);
}

TEST(VectorRandom, DirectionStepsSkipZero) {
    std::mt19937 random(7);
    // Four steps of 90 degrees leave 90, 180 and 270; (0, 0, 1), the direction of step zero, must
    // not turn up.
    const glm::vec3 allowed[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (int i = 0; i < 50; ++i) {
        glm::vec3 d = exRndDirection(4, 90.0f, 0.0f, random);
        bool matches = false;
        for (const auto& a : allowed) matches = matches || glm::distance(d, a) < 1e-5f;
        EXPECT_TRUE(matches) << d.x << ", " << d.z;
    }
    // With a count of 1 there is no choice: one step of 90 plus the offset of 90 gives 180
    // degrees.
    ExpectNear(exRndDirection(1, 90.0f, 90.0f, random), {0, 0, -1});
}

}  // namespace
}  // namespace game
