#include "RouteGeometry.h"
#include "ShippedMap.h"

#include "game/autoplay/BotPathfinder.h"
#include "game/autoplay/BotRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::routetest {
namespace {

// The mansion as it stands on arrival: the food garden is still shut by its gates.
class BotRouteMansionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(map.built) << map.error; }
    static bool InGarden(glm::vec2 p) {
        return p.x > -12.5f && p.x < 12.5f && p.y > 7.2f && p.y < 16.8f;
    }

    ShippedMap map{"MAP_Mansion"};
    const std::vector<BotObstacle>& obstacles = map.obstacles;
};

TEST_F(BotRouteMansionTest, FromTheArrivalTheWayToTheHouseGoesRoundTheShutGarden) {
    BotPathfinder finder;
    finder.Build(obstacles, 0.45f);
    const glm::vec2 arrival{0, -27};
    // The kitchen's and the bedroom's processing zones.
    for (glm::vec2 room : {glm::vec2(-3.3f, 21.8f), glm::vec2(3.35f, 21.7f)}) {
        BotPathfinder::Plan plan = finder.Find(arrival, room, 0.5f);
        ASSERT_TRUE(plan.reached) << room.x;
        EXPECT_LE(plan.waypoints.size(), 8u);
        bool corridor = false;
        Walk(arrival, plan.waypoints, [&](glm::vec2 p) {
            EXPECT_FALSE(InGarden(p)) << "at " << p.x << ", " << p.y;
            EXPECT_GT(Nearest(p, obstacles), 0.1f) << "at " << p.x << ", " << p.y;
            corridor = corridor || (std::abs(p.x) > 12.5f && p.y > 7.2f && p.y < 16.8f);
        });
        EXPECT_TRUE(corridor);
    }
}

TEST_F(BotRouteMansionTest, BothSidesOfTheGardenLeaveACorridorThreeMetresWide) {
    // Beside the garden the nearest solid thing is at least 1.5 m from the
    // corridor's middle line, on both sides.
    for (float side : {-1.0f, 1.0f}) {
        for (float z = 7.0f; z <= 17.0f; z += 0.25f) {
            EXPECT_GE(Nearest({side * 14.15f, z}, obstacles), 1.5f) << side << " " << z;
        }
    }
}

}  // namespace
}  // namespace game::routetest
