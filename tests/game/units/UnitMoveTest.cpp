/*
 * Tests the parts of a single unit without the player logic: its start and stop, walking,
 * teleporting, turning, props and animation layers. Most tests create a started unit, set a speed
 * factor, give one order and then count frames, because the results are exact to the frame: 5
 * units per second at 60 frames. A walk makes its first move inside the call that orders it and
 * goes on from frame to frame. Units moved by a character controller go through physics, so they
 * are checked with wider tolerances.
 */
#include "UnitsTestSupport.h"

#include "game/model/UnitsModel.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace game;
using namespace game::units_test;

namespace {

// The animator keeps its state as an integer, so the enum values are converted once for the
// comparisons.
constexpr int IDLE = static_cast<int>(eAnimState::Idle);
constexpr int WALK = static_cast<int>(eAnimState::Walk);

class UnitMoveTest : public ::testing::Test {
protected:
    UnitParts Started(glm::vec3 at = {0, 0, 0}, bool character = false) {
        UnitParts p = MakeUnit(w.world, at, eUnit::NPC, character);
        // A unit does not start until the frame after its creation, so the tests that give orders
        // at once need this step.
        w.Step();
        return p;
    }

    UnitsWorld w;
};

TEST_F(UnitMoveTest, UnitStartsTheFrameAfterItIsEnabledAndStopsWhenDisabled) {
    auto units = w.Get<UnitsModel>();
    UnitParts p = MakeUnit(w.world, {1, 0, 2});
    EXPECT_FALSE(p.unit->IsStarted());
    EXPECT_EQ(units->GetUnitWithType(eUnit::NPC), nullptr);
    // Props are visible until the unit starts; starting hides them, as the check after the step
    // shows.
    EXPECT_TRUE(p.objects->Fork()->activeSelf());

    w.Step();
    EXPECT_TRUE(p.unit->IsStarted());
    EXPECT_EQ(units->GetUnitWithType(eUnit::NPC), p.unit);
    EXPECT_EQ(p.brain->Modules().Move.Get(), p.move);
    EXPECT_EQ(p.unit->Controllers().Self.Get(), p.unit);
    EXPECT_FALSE(p.objects->Fork()->activeSelf());

    p.object->SetActive(false);
    // No frame runs between disabling and these checks, so the unit must leave the model at once.
    EXPECT_EQ(units->GetUnitWithType(eUnit::NPC), nullptr);
    EXPECT_FALSE(p.unit->IsStarted());
}

TEST_F(UnitMoveTest, MoveToOwnPositionShowsWalkForOneFrame) {
    UnitParts p = Started({2, 0, 3});
    // The factor has to be set before a walk; without one a walk neither moves nor ends.
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({2, 0, 3}, true);
    EXPECT_EQ(p.State(), WALK);
    EXPECT_TRUE(p.unit->IsMoving());

    w.Step();
    EXPECT_EQ(p.State(), IDLE);
    EXPECT_FLOAT_EQ(p.WalkSpeed(), 0.0f);
    EXPECT_FALSE(p.unit->IsMoving());
}

TEST_F(UnitMoveTest, TargetInsideTheThresholdEndsWithoutMoving) {
    UnitParts p = Started();
    p.move->MMSetMoveSpeedModifier(1);
    // A single step is 0.083 units and could reach this point, but the distance lies within the
    // threshold, so the unit must not move at all.
    p.move->MMMoveToPosition({0.004f, 0, 0}, true);
    w.Step(2);
    EXPECT_FALSE(p.move->IsMoving());
    EXPECT_EQ(p.Position(), glm::vec3(0.0f));
}

TEST_F(UnitMoveTest, LastStepIsShortenedToLandExactlyOnTheTarget) {
    UnitParts p = Started();
    p.move->MMSetMoveSpeedModifier(1);
    const glm::vec3 target{0.1f, 0, 0};  // 1.2 steps of 5 / 60
    p.move->MMMoveToPosition(target, true);
    // No frame has run yet: the order itself already made the first step.
    EXPECT_NEAR(p.Position().x, 5.0f / 60.0f, 1e-6);
    EXPECT_FLOAT_EQ(p.WalkSpeed(), 1.0f);

    w.Step();
    EXPECT_NEAR(p.Position().x, 0.1f, 1e-6);
    EXPECT_LT(p.WalkSpeed(), 1.0f);
    // The remaining 0.0167 units are a fifth of a full step, so the animation speed falls to about
    // 0.2 for this frame.
    EXPECT_NEAR(p.WalkSpeed(), (0.1f - 5.0f / 60.0f) * 60.0f / 5.0f, 1e-4);
    // Landing and ending are separate: the unit stands on the target but counts as moving until a
    // later frame notices the arrival.
    EXPECT_TRUE(p.move->IsMoving());

    w.Step(2);
    EXPECT_FALSE(p.move->IsMoving());
    EXPECT_EQ(p.State(), IDLE);
    EXPECT_NEAR(glm::distance(p.Position(), target), 0.0f, 1e-6);
}

TEST_F(UnitMoveTest, WalkSpeedFollowsTheSpeedFactorWhileWalkingFreely) {
    UnitParts p = Started();
    p.move->MMSetMoveSpeedModifier(0.3f);
    p.move->MMMoveToPosition({10, 0, 0}, true);
    w.Step(30);
    EXPECT_FLOAT_EQ(p.WalkSpeed(), 0.3f);
    // 30 frames plus the step made by the order give 31 steps, each at 0.3 * 5 = 1.5 units per
    // second: 0.775 in all.
    EXPECT_NEAR(p.Position().x, 31 * 1.5f / 60.0f, 1e-4);
}

TEST_F(UnitMoveTest, ReplacingAWalkStopsTheFirstAtOnceWithoutResettingTheAnimation) {
    UnitParts p = Started();
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({10, 0, 0}, true);
    w.Step(5);
    const float x = p.Position().x;
    // The new target has the unit's own x, so any further change in x could come only from the
    // first walk. The state is checked in every frame to catch even a single frame of idle between
    // the walks.
    p.move->MMMoveToPosition({x, 0, 10}, true);
    EXPECT_EQ(p.State(), WALK);
    for (int i = 0; i < 20; ++i) {
        w.Step();
        EXPECT_EQ(p.State(), WALK);
        EXPECT_FLOAT_EQ(p.Position().x, x);
    }
    EXPECT_GT(p.Position().z, 1.0f);
}

TEST_F(UnitMoveTest, WalkWithoutASpeedFactorNeverMovesAndNeverEnds) {
    UnitParts p = Started({1, 0, 1});
    p.move->MMMoveToPosition({5, 0, 5}, true);
    // Five seconds without a factor: the distance never shrinks, so the walk stays open until it
    // is stopped explicitly.
    w.Step(300);
    EXPECT_TRUE(p.move->IsMoving());
    EXPECT_EQ(p.Position(), glm::vec3(1, 0, 1));

    p.move->MMStopAllMovement(true);
    EXPECT_FALSE(p.move->IsMoving());
    EXPECT_EQ(p.State(), IDLE);
}

TEST_F(UnitMoveTest, TeleportMovesACharacterMovedUnitAndItStaysThere) {
    UnitParts p = Started({0, 0, 0}, true);
    p.move->MMTeleportTo({6, 0, -4});
    EXPECT_EQ(p.Position(), glm::vec3(6, 0, -4));
    // These frames would reveal a controller that carries the unit back to its old place. It must
    // also be enabled again afterwards.
    w.Step(3);
    EXPECT_NEAR(glm::distance(p.Position(), glm::vec3(6, 0, -4)), 0.0f, 1e-4);
    EXPECT_TRUE(p.controller->enabled());
}

TEST_F(UnitMoveTest, CharacterMovedWalkReachesItsTargetThroughThePhysics) {
    UnitParts p = Started({0, 0, 0}, true);
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({1, 0, 0}, true);
    // The distance of 1 takes 12 full steps. After ten frames the unit must be well on its way,
    // and after 30 the walk must have ended.
    w.Step(10);
    EXPECT_GT(p.Position().x, 0.5f);
    w.Step(20);
    EXPECT_FALSE(p.move->IsMoving());
    EXPECT_NEAR(p.Position().x, 1.0f, 0.01f);
}

TEST_F(UnitMoveTest, CharacterSlidesAlongALongWallItWalksInto) {
    engine::Object* wall = w.world.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 2});
    // The wall reaches from x -20 to 20, so the unit does not come to its end during the test. Its
    // near face is at z 1.8, and the unit must stay at least 0.3 in front of that.
    wall->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 0.4f});
    UnitParts p = Started({-5, 0, 0}, true);
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({15, 0, 22}, true);  // 45 degrees into the wall
    w.Step(60);
    const glm::vec3 atWall = p.Position();
    EXPECT_LT(atWall.z, 2.0f - 0.2f - 0.3f);
    w.Step(60);
    const glm::vec3 later = p.Position();
    // The part of the speed that runs along the wall is about 3.5 units per second; at least half
    // of it must remain while sliding.
    EXPECT_GT(later.x - atWall.x, 0.5f * 5.0f / std::sqrt(2.0f));
    EXPECT_NEAR(later.z, atWall.z, 0.05f);
    // The target lies behind the wall, so the walk cannot arrive and stays open.
    EXPECT_TRUE(p.move->IsMoving());
}

TEST_F(UnitMoveTest, CollidersOffHandTheUnitToItsStandInAndMoveTheTransform) {
    UnitParts p = Started({0, 0, 0}, true);
    EXPECT_FALSE(p.standIn->enabled());
    p.move->MMSetCollidersState(false);
    EXPECT_FALSE(p.controller->enabled());
    EXPECT_TRUE(p.standIn->enabled());
    EXPECT_TRUE(p.body->IsSleeping());
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({1, 0, 0}, false);
    EXPECT_NEAR(p.Position().x, 5.0f / 60.0f, 1e-6);

    p.move->MMSetCollidersState(true);
    EXPECT_TRUE(p.controller->enabled());
    EXPECT_FALSE(p.standIn->enabled());
    EXPECT_FALSE(p.body->IsSleeping());
}

TEST_F(UnitMoveTest, UnitDisabledMidWalkIsNotMovingOnceEnabledAgain) {
    UnitParts p = Started();
    p.move->MMSetMoveSpeedModifier(1);
    p.move->MMMoveToPosition({10, 0, 0}, true);
    w.Step(3);
    p.object->SetActive(false);
    // Disabled and enabled again within one frame, so the walk must be dropped by the disabling
    // itself and not by a later update.
    p.object->SetActive(true);
    EXPECT_FALSE(p.move->IsMoving());
    w.Step(2);
    EXPECT_FALSE(p.unit->IsMoving());

    // A walk cut off this way must not block the next one.
    p.move->MMMoveToPosition({0, 0, 0}, true);
    EXPECT_TRUE(p.move->IsMoving());
}

TEST_F(UnitMoveTest, LookAtTurnsOnlyAboutTheVerticalAxis) {
    UnitParts p = Started();
    // The point is 10 units up, yet the unit must face level along x: the height difference is
    // ignored.
    p.move->MMLookAt({3, 10, 0});
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5);
}

TEST_F(UnitMoveTest, LookSmoothTimeTurnsToThePointOverItsTime) {
    UnitParts p = Started();
    p.move->MMLookSmoothTime({0, 0, -4}, 0.3f);
    // The turn takes 0.3 seconds, 18 frames: after nine it must still be under way and after 18
    // complete.
    w.Step(9);
    EXPECT_GT(glm::distance(p.move->obj_forward(), glm::vec3(0, 0, -1)), 0.01f);
    w.Step(9);
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4);
}

TEST_F(UnitMoveTest, LookSmoothAtStepsByFrameTimeTimesSpeed) {
    UnitParts p = Started();
    for (int i = 0; i < 120; ++i) {
        // Called anew in each frame, unlike MMLookSmoothTime, which is called once and then runs
        // on by itself.
        p.move->MMLookSmoothAt({-5, 0, 0}, 10);
        w.Step();
    }
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), glm::vec3(-1, 0, 0)), 0.0f, 1e-3);
}

TEST_F(UnitMoveTest, LookingAtTheOwnPositionKeepsTheRotation) {
    UnitParts p = Started({2, 0, 2});
    const glm::quat turned = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));
    p.move->obj_rotation_q(turned);
    // The direction to the unit's own position has zero length, and normalising it would give NaN,
    // so both ways of turning must leave the rotation alone.
    p.move->MMLookSmoothTime({2, 0, 2}, 0.3f);
    p.move->MMLookSmoothAt({2, 0, 2}, 10);
    w.Step(30);
    const glm::quat now = p.move->obj_rotation_q();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(now, turned)), 1.0f, 1e-6);
    EXPECT_FALSE(std::isnan(now.x));
}

TEST_F(UnitMoveTest, PropSwitchedOffVanishesAtOnceAndIsInactiveAfterItsTime) {
    UnitParts p = Started();
    engine::Object* fork = p.objects->Fork();
    p.objects->OMSetFork(true);
    EXPECT_TRUE(fork->activeSelf());
    // A prop that is switched on is active at once but grows from nothing, reaching full size
    // within 0.35 seconds.
    EXPECT_EQ(fork->transform().localScale(), glm::vec3(0.0f));
    w.StepSeconds(0.15);
    EXPECT_GT(fork->transform().localScale().x, 0.1f);
    EXPECT_LT(fork->transform().localScale().x, 1.0f);
    w.StepSeconds(0.2);
    EXPECT_EQ(fork->transform().localScale(), glm::vec3(1.0f));

    p.objects->OMSetFork(false);
    EXPECT_EQ(fork->transform().localScale(), glm::vec3(0.0f));
    // Switching off works the other way round: the scale drops to zero at once, while the object
    // stays active for between 0.25 and 0.35 seconds. Code that asks activeSelf right after the
    // call still gets true.
    EXPECT_TRUE(fork->activeSelf());
    w.StepSeconds(0.25);
    EXPECT_TRUE(fork->activeSelf());
    w.StepSeconds(0.1);
    EXPECT_FALSE(fork->activeSelf());
}

TEST_F(UnitMoveTest, TopLayerWeightTweensOverAThirdOfASecond) {
    UnitParts p = Started();
    p.animate->AMSetTopLayer(1);
    w.StepSeconds(0.15);
    EXPECT_GT(p.animator->GetLayerWeight(1), 0.2f);
    EXPECT_LT(p.animator->GetLayerWeight(1), 1.0f);
    w.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(p.animator->GetLayerWeight(1), 1.0f);

    p.animate->AMSetState(eAnimState::Eating);
    p.animator->speed = 2;
    // Must undo both changes above: the state returns to idle and the playback speed to 1. The
    // stored state and the animator's integer are checked separately because they could drift
    // apart.
    p.animate->AMReest();
    EXPECT_EQ(p.State(), IDLE);
    EXPECT_EQ(p.animate->CurrentState(), eAnimState::Idle);
    EXPECT_FLOAT_EQ(p.animator->speed, 1.0f);
}

}  // namespace
