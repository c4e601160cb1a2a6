#include "RouteGeometry.h"

#include "game/autoplay/BotPathfinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::routetest {
namespace {

constexpr float kClearance = 0.45f;

struct Layout {
    const char* name;
    std::vector<BotObstacle> obstacles;
    glm::vec2 from;
    glm::vec2 to;
    bool reached;
    glm::vec2 ends;                  // where the route must end (the target when reached)
    float endsWithin;                // how near to `ends`
    size_t mostWaypoints;            // the smoothing keeps only the turns
    bool mustLeaveSideways = false;  // the way round goes out past |z| = 3
};

std::vector<Layout> Layouts() {
    return {
        {"OpenField", {Circle({20, 20}, 1)}, {0, 0}, {8, 3}, true, {8, 3}, 0.01f, 1},
        {"TargetBeyondEveryObstacle",
         {Box({-1, -1}, {1, 1})},
         {3, 0},
         {30, 0},
         true,
         {30, 0},
         0.01f,
         1},
        {"BoxWallBetween", {Box({4, -5}, {4.5f, 5})}, {0, 0}, {8, 0}, true, {8, 0}, 0.01f, 3},
        {"ChainWallBetween", {Line({{4, -5}, {4, 5}})}, {0, 0}, {8, 0}, true, {8, 0}, 0.01f, 3},
        // Inside a U whose mouth faces away from the target.
        {"UShapedTrap",
         {Line({{-3, 3}, {2, 3}, {2, -3}, {-3, -3}})},
         {0, 0},
         {8, 0},
         true,
         {8, 0},
         0.01f,
         4,
         true},
        // A closed ring round the target: stop at the ring, on the near side.
        {"TargetEnclosed",
         {Line({{6, -2}, {10, -2}, {10, 2}, {6, 2}}, true)},
         {0, 0},
         {8, 0},
         false,
         {5.5f, 0},
         0.5f,
         2},
        {"StartInsideACollider", {Box({-1, -1}, {1, 1})}, {0, 0}, {6, 0}, true, {6, 0}, 0.01f, 3},
    };
}

class BotPathfinderTest : public ::testing::TestWithParam<Layout> {};

TEST_P(BotPathfinderTest, TheRouteGoesRoundTheWallsToTheTargetOrAsNearAsItCan) {
    const Layout& l = GetParam();
    BotPathfinder finder;
    finder.Build(l.obstacles, kClearance);
    BotPathfinder::Plan plan = finder.Find(l.from, l.to, 0.5f);
    ASSERT_FALSE(plan.waypoints.empty());
    EXPECT_EQ(plan.reached, l.reached);
    EXPECT_LE(glm::length(plan.waypoints.back() - l.ends), l.endsWithin)
        << plan.waypoints.back().x << ", " << plan.waypoints.back().y;
    EXPECT_LE(plan.waypoints.size(), l.mostWaypoints);
    // Once out on free ground the route never touches an obstacle.
    bool free = Nearest(l.from, l.obstacles) > 0.1f;
    glm::vec2 start = free ? l.from : plan.waypoints.front();
    if (!free) {
        EXPECT_GT(Nearest(start, l.obstacles), 0.3f);
    }
    std::vector<glm::vec2> rest(plan.waypoints.begin() + (free ? 0 : 1), plan.waypoints.end());
    bool sideways = false;
    Walk(start, rest, [&](glm::vec2 p) {
        EXPECT_GT(Nearest(p, l.obstacles), 0.1f) << "at " << p.x << ", " << p.y;
        sideways = sideways || std::abs(p.y) > 3.2f;
    });
    if (l.mustLeaveSideways) {
        EXPECT_TRUE(sideways);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BotPathfinderTest, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BotPathfinderPlanTest, AGapNarrowerThanThePlayerIsNoWayThrough) {
    // Two boxes 0.6 apart: the player's 0.7 disc cannot pass, so the route goes round.
    BotPathfinder finder;
    finder.Build({Box({4, -6}, {4.5f, -0.3f}), Box({4, 0.3f}, {4.5f, 6})}, kClearance);
    BotPathfinder::Plan plan = finder.Find({0, 0}, {8, 0}, 0.5f);
    ASSERT_TRUE(plan.reached);
    bool round = false;
    Walk({0, 0}, plan.waypoints, [&](glm::vec2 p) { round = round || std::abs(p.y) > 6; });
    EXPECT_TRUE(round);
}

}  // namespace
}  // namespace game::routetest
