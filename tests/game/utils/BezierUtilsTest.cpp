/*
 * Checks the quadratic Bezier helpers for points and for length against one hand-worked curve. The
 * point tests cover the ends, clamping and the planar overload. The length tests treat the result
 * as a polyline through evenly spaced parameters, which closes in on the true arc length as the
 * splits grow.
 */
#include "game/utils/BezierUtils.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game {
namespace {

// Start, control and end point. The curve leaves toward P2 but does not touch it, peaking at (1,
// 1).
const glm::vec3 P1(0, 0, 0);
const glm::vec3 P2(1, 2, 0);
const glm::vec3 P3(2, 0, 0);
// Arc length of B(t) = (2t, 4t(1 - t)), worked out by hand.
constexpr float CURVE_LENGTH = 2.957885f;

TEST(BezierPoint, BlendsTheTwoLerpsAndClampsT) {
    // For t = 0.25 the two lerps give (0.25, 0.5) and (1.25, 1.5), and blending those by 0.25
    // gives (0.5, 0.75).
    const std::pair<float, glm::vec3> cases[] = {{0.0f, P1}, {0.5f, {1, 1, 0}},
                                                 {1.0f, P3}, {-1.0f, P1},
                                                 {2.0f, P3}, {0.25f, {0.5f, 0.75f, 0}}};
    for (const auto& [t, expected] : cases) {
        EXPECT_LE(glm::distance(exGetBeizerPoint(P1, P2, P3, t), expected), 1e-6f) << "t " << t;
    }
}

TEST(BezierPoint, MidpointControlStaysOnTheLine) {
    // With the control at the midpoint the quadratic terms cancel, so the point is simply t times
    // the end.
    glm::vec3 end(4, 2, -6);
    glm::vec3 point = exGetBeizerPoint(P1, end * 0.5f, end, 0.3f);
    EXPECT_LE(glm::distance(point, end * 0.3f), 1e-6f);
}

TEST(BezierPoint, PlanarOverloadAgrees) {
    EXPECT_EQ(exGetBeizerPoint(glm::vec2(0, 0), glm::vec2(1, 2), glm::vec2(2, 0), 0.5f),
              glm::vec2(1, 1));
}

TEST(BezierLength, IsThePolylineThroughEvenParameters) {
    // Zero or negative splits mean no segments and a length of 0.
    EXPECT_EQ(exGetBeizerLengtht(P1, P2, P3, 0), 0.0f);
    EXPECT_EQ(exGetBeizerLengtht(P1, P2, P3, -3), 0.0f);
    EXPECT_FLOAT_EQ(exGetBeizerLengtht(P1, P2, P3, 1), glm::distance(P1, P3));
    // Two splits pass through (1, 1): two segments of length sqrt(2).
    EXPECT_FLOAT_EQ(exGetBeizerLengtht(P1, P2, P3, 2), 2.0f * glm::sqrt(2.0f));
    EXPECT_FLOAT_EQ(exGetBeizerLengtht(glm::vec2(0, 0), glm::vec2(1, 2), glm::vec2(2, 0), 2),
                    2.0f * glm::sqrt(2.0f));
}

TEST(BezierLength, ApproachesTheCurveLengthFromBelow) {
    // A chord is never longer than its arc, so each length stays below the true one: 1 split gives
    // 2, 4 splits about 2.921. The small allowance covers float rounding over 1000 segments.
    float previous = 0.0f;
    for (int splits : {1, 4, 16, 1000}) {
        float length = exGetBeizerLengtht(P1, P2, P3, splits);
        EXPECT_GT(length, previous);
        EXPECT_LE(length, CURVE_LENGTH + 1e-4f);
        previous = length;
    }
    EXPECT_NEAR(previous, CURVE_LENGTH, 1e-3f);
}

}  // namespace
}  // namespace game
