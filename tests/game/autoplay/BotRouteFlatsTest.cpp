/*
 * Checks routes planned on the flats map against the map's own obstacles. Each case builds a
 * planner, asks for a plan between two points and then walks the returned waypoints in steps of
 * about 5 cm. The clearance at each step is measured with plain geometry that does not use the
 * planner's grid, so a mistake in the grid cannot hide itself.
 */
#include "RouteGeometry.h"
#include "ShippedMap.h"

#include "game/autoplay/BotPathfinder.h"
#include "game/autoplay/BotRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::routetest {
namespace {

struct FlatsRoute {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
};

// The flats are rooms off a hall: every way between two of them goes through
// a doorway, never through a wall.
class BotRouteFlatsTest : public ::testing::TestWithParam<FlatsRoute> {
protected:
    void SetUp() override { ASSERT_TRUE(map.built) << map.error; }

    // Has to stay above obstacles, which binds to a member of it.
    ShippedMap map{"MAP_Flats"};
    const std::vector<BotObstacle>& obstacles = map.obstacles;
};

TEST_P(BotRouteFlatsTest, GoesThroughTheDoorwaysAndNeverThroughAWall) {
    const FlatsRoute c = GetParam();
    BotPathfinder finder;
    finder.Build(obstacles, 0.45f);
    BotPathfinder::Plan plan = finder.Find(c.from, c.to, 0.5f);
    ASSERT_TRUE(plan.reached);
    ASSERT_FALSE(plan.waypoints.empty());
    // The route may end short of the target by the 0.5 m given to Find; the extra millimetre
    // absorbs float rounding.
    EXPECT_LE(glm::length(plan.waypoints.back() - c.to), 0.5f + 1e-3f);
    Walk(c.from, plan.waypoints, [&](glm::vec2 p) {
        // Nearest gives 0 inside a box or circle, so crossing one fails here, as does passing
        // within 0.1 m.
        EXPECT_GT(Nearest(p, obstacles), 0.1f) << "at " << p.x << ", " << p.y;
    });
}

const glm::vec2 kSpawn(0, -16);
const glm::vec2 kOven(-10.8f, -1.6f);
const glm::vec2 kLiftPad(8.15f, 16.2f);
const glm::vec2 kKitchen(-9.5f, -15.7f);

INSTANTIATE_TEST_SUITE_P(
    Flats, BotRouteFlatsTest,
    ::testing::Values(FlatsRoute{"FromTheSpawnToTheOven", kSpawn, kOven},
                      FlatsRoute{"FromTheBakeryDoorwayToTheOven", {-1.0f, -0.3f}, kOven},
                      FlatsRoute{"InsideTheBakery", {-5, 2}, kOven},
                      FlatsRoute{"FromTheBakeryToTheLift", {-9, 0}, kLiftPad},
                      FlatsRoute{"FromTheLivingRoomToTheOven", {-4.5f, 9.8f}, kOven},
                      FlatsRoute{"FromTheHallToTheLift", {0, -10}, kLiftPad},
                      // The office's door lies far off the straight line to the kitchen.
                      FlatsRoute{"FromTheOfficeCornerToTheKitchen", {3.1f, -8.5f}, kKitchen}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::routetest
