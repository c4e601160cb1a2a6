/*
 * Checks the registry of units: lookup by kind, waiting for a unit to appear, and which units are
 * asleep. Units come from MakeUnit() and are known to the model only once a test registers them.
 * Falling asleep and waking are announced by events when the state really changes. The last tests
 * cover the random sleep roll and fix the generator's seed so that their results repeat.
 */
#include "game/model/UnitsModel.h"

#include "support/GameTestWorld.h"
#include "support/TestUnit.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class UnitsModelTest : public ::testing::Test {
protected:
    std::shared_ptr<UnitsModel> Units() { return run.Get<UnitsModel>(); }
    // The world owns the object; the returned pointer is plain, and the unit is not registered
    // yet. The type is set before returning, so it is in place by the time a test registers the
    // unit.
    TestUnit* MakeUnit(eUnit type, glm::vec3 position = glm::vec3(0.0f)) {
        engine::Object* object = run.world.CreateObject("Unit");
        object->transform().SetPosition(position);
        auto* unit = object->AddComponent<TestUnit>();
        unit->Type = type;
        return unit;
    }
    GameTestWorld run;
};

}  // namespace

TEST_F(UnitsModelTest, RegisteringTwiceKeepsOneEntry) {
    TestUnit* player = MakeUnit(eUnit::Player);
    Units()->Register(player);
    Units()->Register(player);
    EXPECT_EQ(Units()->RegisteredUnits().size(), 1u);
    EXPECT_EQ(Units()->GetUnitWithType(eUnit::Player), player);
    Units()->Unregister(player);
    EXPECT_EQ(Units()->GetUnitWithType(eUnit::Player), nullptr);
}

TEST_F(UnitsModelTest, LookupGivesTheFirstRegisteredOfItsKind) {
    TestUnit* first = MakeUnit(eUnit::Manager);
    TestUnit* second = MakeUnit(eUnit::Manager);
    // A unit of another kind goes in first, so returning simply the first entry would fail.
    Units()->Register(MakeUnit(eUnit::NPC));
    Units()->Register(first);
    Units()->Register(second);
    EXPECT_EQ(Units()->GetUnitWithType(eUnit::Manager), first);
    EXPECT_EQ(Units()->GetUnitWithType(eUnit::Player), nullptr);
}

TEST_F(UnitsModelTest, WaitingForARegisteredUnitCallsBackOnceAtOnce) {
    TestUnit* player = MakeUnit(eUnit::Player);
    Units()->Register(player);
    std::vector<IUnit*> calls;
    Units()->WaitAndGetUnitWithType(eUnit::Player, [&](IUnit* u) { calls.push_back(u); });
    // The call comes before the wait returns, and the frames after it must not bring a second one.
    EXPECT_EQ(calls, std::vector<IUnit*>{player});
    run.Step(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UnitsModelTest, WaitingCallsBackInTheFirstFrameAfterTheUnitRegisters) {
    std::vector<IUnit*> calls;
    Units()->WaitAndGetUnitWithType(eUnit::Player, [&](IUnit* u) { calls.push_back(u); });
    run.Step(2);
    EXPECT_TRUE(calls.empty());
    TestUnit* player = MakeUnit(eUnit::Player);
    Units()->Register(player);
    // One frame after registration is enough for the callback, and the request is then used up, so
    // later frames add no call.
    run.Step();
    EXPECT_EQ(calls, std::vector<IUnit*>{player});
    run.Step(2);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UnitsModelTest, SleepAndWakeRaiseTheirEventsOnlyOnChange) {
    TestUnit* manager = MakeUnit(eUnit::Manager);
    std::vector<std::string> events;
    Units()->OnUnitSleep.Add(this, [&](IUnit*) { events.push_back("sleep"); });
    Units()->OnUnitWakeUp.Add(this, [&](IUnit*) { events.push_back("wake"); });
    // The manager is not registered here: sleep is tracked apart from the registry.
    Units()->SetUnitToSleep(manager);
    Units()->SetUnitToSleep(manager);
    EXPECT_EQ(Units()->GetSleepingUnits().size(), 1u);
    Units()->SetUnitToAwake(manager);
    Units()->SetUnitToAwake(manager);
    EXPECT_EQ(events, (std::vector<std::string>{"sleep", "wake"}));
}

TEST_F(UnitsModelTest, UnitThatUnregistersAsleepLeavesTheSleepingList) {
    TestUnit* manager = MakeUnit(eUnit::Manager);
    Units()->Register(manager);
    Units()->SetUnitToSleep(manager);
    std::vector<IUnit*> woke;
    Units()->OnUnitWakeUp.Add(this, [&](IUnit* u) { woke.push_back(u); });
    // Leaving while asleep counts as waking, so listeners hear of it and no departed unit stays in
    // the sleeping list.
    Units()->Unregister(manager);
    EXPECT_TRUE(Units()->GetSleepingUnits().empty());
    EXPECT_EQ(woke, std::vector<IUnit*>{manager});
}

TEST_F(UnitsModelTest, SleepRollIsFalseWithoutARollAtTheLimit) {
    run.configs->Facilities.ManagerSleepLimit = 1;
    run.configs->Facilities.ManagerSleepChance = 100;
    run.Restart();
    // With nobody asleep and a chance of 100 the roll succeeds, so the false result further down
    // comes from the limit.
    EXPECT_TRUE(Units()->CheckUnitSleep());
    Units()->SetUnitToSleep(MakeUnit(eUnit::Manager));
    // Seeding comes right before the check. If the check drew a number, the next draw would differ
    // from the first one after seeding again; equal draws prove that it returned without using the
    // generator.
    engine::Random::Seed(3);
    EXPECT_FALSE(Units()->CheckUnitSleep());
    const uint64_t next = engine::Random::NextU64();
    engine::Random::Seed(3);
    EXPECT_EQ(engine::Random::NextU64(), next);
}

TEST_F(UnitsModelTest, SleepRollComparesAgainstTheChance) {
    engine::Random::Seed(11);
    int asleep = 0;
    // No unit is put to sleep, so the limit does not interfere and every pass rolls. The bounds
    // accept a success rate between 1.2 and 2.9 percent.
    for (int i = 0; i < 10000; ++i) asleep += Units()->CheckUnitSleep();
    EXPECT_GT(asleep, 120);
    EXPECT_LT(asleep, 290);
}
