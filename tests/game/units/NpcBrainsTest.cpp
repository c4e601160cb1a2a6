/*
 * Checks the orders that NPC brains carry out: walking, turning, teleporting, animations and the
 * callbacks at their end. The fixture makes a unit with the wanted brain type; tests give it an
 * order, step the world at 60 frames a second and look at position, animation state and callback
 * counts. A brain works on one order at a time, and a new one replaces the old without calling it
 * back. The last tests cover what the manager, courier and homeless brains do differently.
 */
#include "UnitsTestSupport.h"

#include "game/units/AiCourierNPCUnit.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/AiManagerNPCUnit.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace game;
using namespace game::units_test;

namespace {

class NpcBrainsTest : public ::testing::Test {
protected:
    // With `start` false the unit has not had its first frame, which is what tests of early orders
    // need. The cast relies on MakeUnit having been given the same Brain type.
    template <class Brain = AiNPCUnit>
    std::pair<UnitParts, Brain*> Npc(glm::vec3 at = {0, 0, 0}, bool start = true) {
        UnitParts p = MakeUnit<Brain>(w.world, at);
        if (start) w.Step();
        return {p, static_cast<Brain*>(p.brain)};
    }

    UnitsWorld w;
};

TEST_F(NpcBrainsTest, WalksAtThreeTenthsOfTheMoveSpeedAndCallsBackOnArrival) {
    auto [p, npc] = Npc();
    int calls = 0;
    AiNPCUnit* received = nullptr;
    npc->MoveUnitTowardsPoint({3, 0, 0}, [&](AiNPCUnit* brain) {
        ++calls;
        received = brain;
    });
    w.StepSeconds(1.0);
    // At 1.5 units a second the unit is halfway after one second, give or take one frame's step of
    // 0.025. The full 3 units take 2 seconds, within the 2.2 stepped in total.
    EXPECT_NEAR(p.Position().x, 1.5f, 1.5f / 60.0f + 1e-4);
    EXPECT_TRUE(npc->IsMoving());
    EXPECT_EQ(calls, 0);
    w.StepSeconds(1.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, npc);
    EXPECT_NEAR(p.Position().x, 3.0f, 1e-5);
    EXPECT_EQ(p.State(), static_cast<int>(eAnimState::Idle));
    // Arrival drops the order and resets the target to the unit's own position.
    EXPECT_EQ(npc->TargetPosition(), p.Position());
    EXPECT_FALSE(npc->HasCurrentOrder());
}

TEST_F(NpcBrainsTest, WalkToTheOwnPositionCallsBackOnceTheWalkHasEnded) {
    auto [p, npc] = Npc({1, 0, 1});
    int calls = 0;
    bool movingAtCallback = true;
    // The brain is copied into a capture of its own because C++17 lambdas cannot capture a
    // structured binding directly.
    npc->MoveUnitTowardsPoint({1, 0, 1}, [&, brain = npc](AiNPCUnit*) {
        ++calls;
        movingAtCallback = brain->IsMoving();
    });
    // Even a walk of no length does not call back from inside the order; here the first frame ends
    // the walk and the second runs the callback.
    EXPECT_EQ(calls, 0);
    w.Step();
    EXPECT_FALSE(npc->IsMoving());
    w.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(movingAtCallback);
    EXPECT_EQ(p.Position(), glm::vec3(1, 0, 1));
}

TEST_F(NpcBrainsTest, OrderGivenInTheEnableFrameIsCarriedOutWhenTheUnitStarts) {
    auto [p, npc] = Npc({0, 0, 0}, false);
    npc->MoveUnitTowardsPoint({0, 0, 5});
    EXPECT_FALSE(npc->IsReady());
    EXPECT_FALSE(npc->IsMoving());
    EXPECT_EQ(p.Position(), glm::vec3(0.0f));
    w.Step();
    EXPECT_TRUE(npc->IsReady());
    EXPECT_TRUE(npc->IsMoving());
    // The first frame both starts the unit and takes the first step, 1.5 / 60 = 0.025.
    EXPECT_NEAR(p.Position().z, 1.5f / 60.0f, 1e-5);
}

TEST_F(NpcBrainsTest, WalkOrderedFromACallbackLeavesTheTargetWhereTheCallbackRan) {
    auto [p, npc] = Npc();
    bool called = false;
    glm::vec3 atCallback{-1.0f};
    npc->MoveUnitTowardsPoint({0.5f, 0, 0}, [&](AiNPCUnit* brain) {
        called = true;
        atCallback = brain->obj_position();
        brain->MoveUnitTowardsPoint({0.5f, 0, 3});
    });
    // Stops in the very frame of the callback, so the checks see the state it left. The walk takes
    // about 20 frames; the limit only keeps a failure from looping forever.
    for (int i = 0; i < 60 && !called; ++i) w.Step();
    ASSERT_TRUE(called);
    EXPECT_NEAR(atCallback.x, 0.5f, 1e-5);
    // The new walk took its first step inside the callback, before the reset.
    EXPECT_NEAR(glm::distance(npc->TargetPosition(), atCallback), 1.5f / 60.0f, 1e-5);
    EXPECT_NE(npc->TargetPosition(), glm::vec3(0.5f, 0, 3));
    // The reset changes the reported target but not the new order, which still reaches z = 3 about
    // 2 seconds later.
    EXPECT_TRUE(npc->HasCurrentOrder());
    w.StepSeconds(2.5);
    EXPECT_NEAR(p.Position().z, 3.0f, 1e-5);
}

TEST_F(NpcBrainsTest, ReplacedOrderNeverCallsBack) {
    auto [p, npc] = Npc();
    int first = 0, second = 0;
    npc->MoveUnitTowardsPoint({0, 0, 1}, [&](AiNPCUnit*) { ++first; });
    w.Step(5);
    // Taken before the turn is ordered. The unit no longer walks after that, so the direction
    // stays right until the final check.
    const glm::vec3 facing = glm::normalize(glm::vec3(-3, 0, 0) - p.Position());
    npc->RotateUnitTowardsPoint({-3, 0, 0}, 0.2f, [&](AiNPCUnit*) { ++second; });
    EXPECT_EQ(npc->TargetPosition(), p.Position());
    w.StepSeconds(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), facing), 0.0f, 1e-4);
}

TEST_F(NpcBrainsTest, TeleportDuringAWalkJumpsAndTheWalkGoesOnToItsTarget) {
    auto [p, npc] = Npc();
    bool arrived = false;
    npc->MoveUnitTowardsPoint({3, 0, 0}, [&](AiNPCUnit*) { arrived = true; });
    w.Step(10);
    npc->TeleportUnitToPoint({3, 0, 3});
    w.Step();
    // The walk goes on from the new place in the next frame: one step of 0.025 from z = 3 towards
    // the old target.
    EXPECT_NEAR(p.Position().z, 3.0f - 1.5f / 60.0f, 1e-4);
    EXPECT_TRUE(npc->IsMoving());
    w.StepSeconds(2.2);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(glm::distance(p.Position(), glm::vec3(3, 0, 0)), 0.0f, 1e-5);
}

TEST_F(NpcBrainsTest, AnimationAndLookOrdersWaitForTheStartWhereTheyMust) {
    auto [p, npc] = Npc({0, 0, 0}, false);
    npc->SetAnimation(eAnimState::ConsoleWorking);
    npc->SetLookAt({5, 0, 0});
    // A look order given before the start leaves the facing as it was, while the early animation
    // order takes effect on start.
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-6);
    w.Step();
    EXPECT_EQ(p.State(), static_cast<int>(eAnimState::ConsoleWorking));
    npc->SetLookAt({5, 0, 0});
    EXPECT_NEAR(glm::distance(p.move->obj_forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5);
}

TEST_F(NpcBrainsTest, DisablingTheUnitEndsTheRunningOrder) {
    auto [p, npc] = Npc();
    bool called = false;
    npc->MoveUnitTowardsPoint({0, 0, 4}, [&](AiNPCUnit*) { called = true; });
    w.Step(3);
    p.object->SetActive(false);
    EXPECT_FALSE(npc->HasCurrentOrder());
    p.object->SetActive(true);
    // The walk would need about 2.7 seconds, so 4 are enough to show that enabling the unit again
    // does not resume it.
    w.StepSeconds(4);
    EXPECT_FALSE(called);
    EXPECT_FALSE(npc->IsMoving());
}

TEST_F(NpcBrainsTest, ManagerKnowsItsUnitOnceStarted) {
    auto [p, manager] = Npc<AiManagerNPCUnit>({0, 0, 0}, false);
    // The unit is set on start, so code that runs before the first frame must expect null.
    EXPECT_EQ(manager->Unit(), nullptr);
    manager->SetAnimation(eAnimState::StandingSleep);
    w.Step();
    EXPECT_EQ(manager->Unit(), p.unit);
    EXPECT_EQ(p.State(), static_cast<int>(eAnimState::StandingSleep));
}

TEST_F(NpcBrainsTest, CourierArrivingWithCargoKeepsWalkingWithIt) {
    auto [p, courier] = Npc<AiCourierNPCUnit>();
    bool arrived = false;
    courier->MoveUnitWithCargoTowardsPoint({0.5f, 0, 0},
                                           [&](AiCourierNPCUnit*) { arrived = true; });
    w.StepSeconds(1.0);
    ASSERT_TRUE(arrived);
    // Arriving with cargo leaves the Walk state and the cargo flag on, unlike a plain walk, which
    // ends in Idle.
    EXPECT_EQ(p.State(), static_cast<int>(eAnimState::Walk));
    EXPECT_TRUE(p.Bool("HasCargo"));

    arrived = false;
    courier->MoveUnitTowardsPoint({0, 0, 0}, [&](AiCourierNPCUnit*) { arrived = true; });
    // The flag is cleared as soon as the plain walk is ordered, without waiting for a frame.
    EXPECT_FALSE(p.Bool("HasCargo"));
    w.StepSeconds(1.0);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(p.State(), static_cast<int>(eAnimState::Idle));
}

TEST_F(NpcBrainsTest, HomelessTurnsInAThirdOfASecondAndQueueStateDropsTheOrder) {
    auto [p, beggar] = Npc<AiHomelessNPCUnit>();
    int turned = 0;
    beggar->RotateUnitTowardsPoint({0, 0, -2}, [&](AiHomelessNPCUnit*) { ++turned; });
    // A turn of a third of a second is not done after 0.25 seconds but is after 0.35.
    w.StepSeconds(0.25);
    EXPECT_EQ(turned, 0);
    w.StepSeconds(0.1);
    EXPECT_EQ(turned, 1);

    bool arrived = false;
    beggar->MoveUnitTowardsPoint({0, 0, 3}, [&](AiHomelessNPCUnit*) { arrived = true; });
    w.Step(10);
    beggar->SetToQueueState();
    EXPECT_FALSE(beggar->HasCurrentOrder());
    // The walk would take 2 seconds, so a callback that survived SetToQueueState would show up
    // within these 3.
    w.StepSeconds(3);
    EXPECT_FALSE(arrived);
}

}  // namespace
