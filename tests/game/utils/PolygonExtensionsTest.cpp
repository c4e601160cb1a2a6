/*
 * Checks the polygon helpers on two small rings, a 4 by 4 square and an L, that list each corner
 * once and leave the closing edge to the functions. The first two tests cover the inside test, the
 * last two the nearest point on the ring and on one segment.
 */
#include "game/utils/PolygonExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

const std::vector<glm::vec2> SQUARE{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const std::array<glm::vec2, 6> L_SHAPE{{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}};

TEST(PolygonInside, UsesEvenOddCrossings) {
    EXPECT_TRUE(exIsInsidePolygon({2, 2}, SQUARE));
    EXPECT_FALSE(exIsInsidePolygon({5, 2}, SQUARE));
    EXPECT_FALSE(exIsInsidePolygon({-1, 2}, SQUARE));
    EXPECT_FALSE(exIsInsidePolygon({2, 5}, SQUARE));
    EXPECT_TRUE(exIsInsidePolygon({0.5f, 3}, L_SHAPE));
    EXPECT_TRUE(exIsInsidePolygon({3, 0.5f}, L_SHAPE));
    // The notch of the L: a line from (3, 3) to the left crosses x = 1 and x = 0, an even count,
    // so the point is outside.
    EXPECT_FALSE(exIsInsidePolygon({3, 3}, L_SHAPE));
}

TEST(PolygonInside, EmptyOrSinglePointRingHoldsNothing) {
    EXPECT_FALSE(exIsInsidePolygon({0, 0}, std::vector<glm::vec2>{}));
    EXPECT_FALSE(exIsInsidePolygon({0, 0}, std::vector<glm::vec2>{{0, 0}}));
}

TEST(PolygonClosestPoint, SearchesEveryEdgeOfTheClosedRing) {
    // (-2, 3) is nearest to the closing edge from the last corner back to the first. (2, 2) is 2
    // away from all four sides, so the first edge wins a tie.
    const std::pair<glm::vec2, glm::vec2> cases[] = {
        {{2, -3}, {2, 0}}, {{5, 5}, {4, 4}}, {{1, 2}, {0, 2}}, {{-2, 3}, {0, 3}}, {{2, 2}, {2, 0}}};
    for (const auto& [point, expected] : cases) {
        EXPECT_EQ(exGetClosestPointOnEdge(point, SQUARE), expected) << point.x << ", " << point.y;
    }
    EXPECT_EQ(exGetClosestPointOnEdge({3, 3}, std::vector<glm::vec2>{}), glm::vec2(0, 0));
}

TEST(PolygonClosestPoint, SegmentClampsToItsEnds) {
    const glm::vec2 start(0, 0);
    const glm::vec2 end(4, 0);
    EXPECT_EQ(exClosestPointOnLineSegment({1, 5}, start, end), glm::vec2(1, 0));
    EXPECT_EQ(exClosestPointOnLineSegment({-3, 1}, start, end), start);
    EXPECT_EQ(exClosestPointOnLineSegment({9, 1}, start, end), end);
    // A segment without length has no direction to project on; its one point is the answer.
    EXPECT_EQ(exClosestPointOnLineSegment({9, 1}, {2, 2}, {2, 2}), glm::vec2(2, 2));
}

}  // namespace
}  // namespace game
