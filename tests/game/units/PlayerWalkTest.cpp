/*
 * Drives the player with the stick and measures the walk: its direction on screen, its speed, how
 * it stops, and the follow point that goes with it. Speeds are measured as distance covered in one
 * second after half a second of run-up, against a full speed of 5 units per second. The last tests
 * look at the follow point, which tracks the player and shifts while an upgrade zone has the
 * focus.
 */
#include "PlayerTestSupport.h"
#include "support/ParamNames.h"

#include "game/model/PlayerParametersModel.h"

#include <glm/geometric.hpp>

using namespace game;
using namespace game::units_test;

namespace {

class PlayerWalkTest : public PlayerFixture {};

TEST_F(PlayerWalkTest, StickWalksTheWayItPointsOnScreenAndTheCharacterFacesThatWay) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 screen;  // y down
    };
    // Stick up is positive while screen y grows downwards, so {0, 1} must give {0, -1}. Each leg
    // begins where the last one ended.
    for (const Case& c : {Case{{1, 0}, {1, 0}}, Case{{0, 1}, {0, -1}}, Case{{-1, 0}, {-1, 0}},
                          Case{{0, -1}, {0, 1}}}) {
        const glm::vec3 from = Position();
        Stick(c.stick);
        w.StepSeconds(0.5);
        Stick({0, 0});
        w.Step();
        glm::vec2 moved = glm::vec2(ScreenPoint(Position())) - glm::vec2(ScreenPoint(from));
        // Guards the normalisation below: a tiny movement would give a meaningless direction, and
        // no movement a division by zero.
        ASSERT_GT(glm::length(moved), 10.0f);
        moved = glm::normalize(moved);
        // For unit vectors a dot product above 0.99 means an angle of less than about 8 degrees.
        EXPECT_GT(glm::dot(moved, c.screen), 0.99f) << c.stick.x << "," << c.stick.y;
        const glm::vec3 walked = glm::normalize(Position() - from);
        EXPECT_GT(glm::dot(move->obj_forward(), walked), 0.99f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(PlayerWalkTest, ReleasingTheStickStopsAtOnceAndShowsIdle) {
    Stick({0, 1});
    w.StepSeconds(0.5);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_EQ(State(), static_cast<int>(eAnimState::Walk));
    Stick({0, 0});
    w.Step();
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_EQ(State(), static_cast<int>(eAnimState::Idle));
    const glm::vec3 stopped = Position();
    w.Step(10);
    // Ten frames at full speed would cover 0.83 units, so 0.1 clearly separates standing from
    // walking.
    EXPECT_NEAR(glm::distance(Position(), stopped), 0.0f, 0.1f);
}

struct SpeedCase {
    float tilt;
    float factor;
};

class PlayerSpeedTest : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

// Below a quarter the tilt no longer matters: 0.05 and 0.2 both give 5 * 0.25 = 1.25 units in the
// second, while 0.5 gives 2.5.
TEST_P(PlayerSpeedTest, GroundSpeedIsMoveSpeedTimesTheTiltClampedToAQuarter) {
    Stick({GetParam().tilt, 0});
    w.StepSeconds(0.5);
    const glm::vec3 from = Position();
    w.StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(Position(), from), 5.0f * GetParam().factor, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, PlayerSpeedTest,
                         ::testing::Values(SpeedCase{0.05f, 0.25f}, SpeedCase{0.2f, 0.25f},
                                           SpeedCase{0.5f, 0.5f}, SpeedCase{1.0f, 1.0f}),
                         [](const auto& info) {
                             // A dot or minus sign is not allowed in a test name, so the number is
                             // turned into a name first.
                             return "Tilt_" + testing_support::NumberName(info.param.tilt);
                         });

TEST_F(PlayerWalkTest, HungryPlayerWalksSlowerByTheHungerFactor) {
    LoadMap(eMap::Flats);
    auto params = w.Get<PlayerParametersModel>();
    params->ModelTick(15.0f);  // half the hunger time of the test configs
    const float factor = params->GetPlayerParamModifier(ePlayerParam::Hunger);
    // Makes sure the slowdown can be seen. At a factor of 0.8 the walk is 1 unit shorter than at
    // full speed, far more than the 0.12 the tolerance below allows.
    ASSERT_LT(factor, 0.8f);
    Stick({0, 1});
    w.StepSeconds(0.5);
    const glm::vec3 from = Position();
    w.StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(Position(), from), 5.0f * factor, 5.0f * factor * 0.03f);
}

TEST_F(PlayerWalkTest, FollowPointStaysOnThePlayer) {
    Stick({1, 1});
    w.StepSeconds(0.7);
    ASSERT_NE(brain->FollowTransform(), nullptr);
    // Without a parent the point does not inherit the player's movement or rotation; its position
    // has to be updated as the player walks.
    EXPECT_EQ(brain->FollowTransform()->transform().parent(), nullptr);
    w.Step();
    // One frame at speed 5 covers 0.083 units, so the tolerance leaves room for a lag of about a
    // frame.
    EXPECT_NEAR(glm::distance(brain->FollowTransform()->transform().position(), Position()), 0.0f,
                0.1f);
}

TEST_F(PlayerWalkTest, FollowPointShiftsTowardsTheFocusedZoneAndBack) {
    engine::Object* facility = w.world.CreateObject("Facility");
    facility->transform().SetPosition({0, 0, -10});
    // The zone is placed where the player stands and the facility at z -10, so the shift along -z
    // shows that the direction comes from the facility, the zone's parent.
    ReportingZone* upgrade = Zone({0, 0, 0}, {1, 1}, eFacilityZone::Upgrade);
    upgrade->object().transform().SetParent(&facility->transform(), true);
    w.Step();
    engine::Transform& follow = brain->FollowTransform()->transform();

    brain->ToggleFacilityUpgradeProgressZone(upgrade, true);
    // Taken partway to show a gradual shift: the point must be between 0.5 and 1.5 of the 2 units
    // it ends on.
    w.StepSeconds(0.25);
    EXPECT_GT(-follow.position().z, 0.5f);
    EXPECT_LT(-follow.position().z, 1.5f);
    w.StepSeconds(0.3);
    EXPECT_NEAR(glm::distance(follow.position(), glm::vec3(0, 0, -2)), 0.0f, 1e-4);

    brain->ToggleFacilityUpgradeProgressZone(upgrade, false);
    w.StepSeconds(0.6);
    EXPECT_NEAR(glm::distance(follow.position(), Position()), 0.0f, 1e-4);
}

}  // namespace
