#include "../facilities/FacilityTestWorld.h"

#include "game/autoplay/BotRoute.h"

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

namespace game::facilitytest {
namespace {

// A wall across the field at z = 4 with a 2 m gate in it, and the bot's route
// from the south side to the north.
class BotRouteTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        Box("WallWest", -6, 10);
        Box("WallEast", 6, 10);
        gate = Box("Gate", 0, 2)->GetComponent<engine::BoxCollider>();
        Step(2);
    }
    engine::Object* Box(const std::string& name, float x, float width) {
        return Build(R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                     R"(, 0, 4], "components": [{"type": "BoxCollider", "Size": [)" +
                     std::to_string(width) + R"(, 1, 0.5]}]})");
    }
    // Where the route ends for a walk from `from` to the target north of the wall.
    glm::vec2 End() const { return route.waypoints().back(); }

    BotRoute route;
    engine::BoxCollider* gate = nullptr;
    const glm::vec3 from{0, 0, 0};
    const glm::vec3 target{0, 0, 8};
};

TEST_F(BotRouteTest, AShutGateIsAWallAndOnceOpenTheRouteGoesThroughIt) {
    route.Aim(from, target, 0.5f);
    // Shut: the way runs round an end of the wall.
    bool roundAnEnd = false;
    for (glm::vec2 p : route.waypoints()) roundAnEnd = roundAnEnd || std::abs(p.x) > 11.0f;
    EXPECT_TRUE(roundAnEnd);
    EXPECT_NEAR(End().y, 8.0f, 0.01f);
    gate->SetEnabled(false);
    Step();
    // Stuck or not, the bot reads the colliders again when told it is blocked.
    route.Blocked();
    glm::vec3 aim = route.Aim(from, target, 0.5f);
    EXPECT_EQ(route.builds(), 2);
    EXPECT_NEAR(End().x, 0.0f, 0.01f);
    EXPECT_NEAR(End().y, 8.0f, 0.01f);
    EXPECT_NEAR(aim.z, 8.0f, 0.01f);  // straight through the open gate
}

TEST_F(BotRouteTest, ItPlansOnceForATargetAndReadsTheCollidersAgainOnlyWhenTheyChange) {
    for (int frame = 0; frame < 100; ++frame) route.Aim(from, target, 0.5f);
    EXPECT_EQ(route.plans(), 1);
    EXPECT_EQ(route.builds(), 1);
    // A new target is a new plan over the same grid.
    route.Aim(from, {3, 0, 1}, 0.5f);
    EXPECT_EQ(route.plans(), 2);
    EXPECT_EQ(route.builds(), 1);
    // A gate switched off is seen at the next plan.
    gate->SetEnabled(false);
    Step();
    route.Aim(from, target, 0.5f);
    EXPECT_EQ(route.plans(), 3);
    EXPECT_EQ(route.builds(), 2);
}

TEST_F(BotRouteTest, ItHeadsForEachTurnInOrderAndThenForTheTarget) {
    gate->SetEnabled(false);
    Step();
    glm::vec3 start{8, 0, 0};  // off to the side: the way runs through the gate
    glm::vec3 aim = route.Aim(start, target, 0.5f);
    ASSERT_GE(route.waypoints().size(), 2u);
    EXPECT_NEAR(aim.x, route.waypoints()[0].x, 1e-4f);
    // Standing on the first turn, it heads for the next.
    glm::vec3 atTurn{route.waypoints()[0].x, 0, route.waypoints()[0].y};
    glm::vec3 next = route.Aim(atTurn, target, 0.5f);
    EXPECT_NEAR(next.x, route.waypoints()[1].x, 1e-4f);
    EXPECT_NEAR(next.z, route.waypoints()[1].y, 1e-4f);
    EXPECT_EQ(route.next(), 1u);
}

}  // namespace
}  // namespace game::facilitytest
