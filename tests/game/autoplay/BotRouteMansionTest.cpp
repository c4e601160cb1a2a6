#include "RouteGeometry.h"

#include "game/autoplay/BotPathfinder.h"
#include "game/autoplay/BotRoute.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game::routetest {
namespace {

std::filesystem::path RepoAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "assets";
}

// The mansion as it stands on arrival: the food garden is still shut by its gates.
class BotRouteMansionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(RepoAssets());
        engine::Templates::ClearCache();
        world.SuspendLifecycle();
        std::string error;
        ASSERT_TRUE(engine::ObjectReader::BuildScene("MAP_Mansion", scene, error)) << error;
        obstacles = BotRoute::Obstacles(world);
    }
    void TearDown() override {
        world.DestroySceneObjects(scene);
        world.ResumeLifecycle();
        engine::Templates::ClearCache();
    }
    static bool InGarden(glm::vec2 p) {
        return p.x > -12.5f && p.x < 12.5f && p.y > 7.2f && p.y < 16.8f;
    }

    engine::World world;
    engine::Scene scene{"MAP_Mansion"};
    std::vector<BotObstacle> obstacles;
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
