/*
 * Checks how NotificationsModel hands out world pointers. One pointer follows a sleeping unit and
 * changes as units sleep, wake or unregister; a separate generic slot is filled and emptied by its
 * callers, optionally under an owner's address. The tests act through UnitsModel, the map signal
 * or the model itself, then read the counters on the pointers. Destroy is counted at once but the
 * object lives until the frame ends, so Step is called where that difference matters.
 */
#include "game/model/NotificationsModel.h"

#include "game/core/Signals.h"
#include "game/model/UnitsModel.h"
#include "support/GameTestWorld.h"
#include "support/TestNotification.h"
#include "support/TestUnit.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

class NotificationsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player is registered before anything sleeps, since the pointers start from it and
        // the nearest sleeper is measured from it.
        player = MakeUnit(eUnit::Player, {0, 0, 0});
        Units()->Register(player);
    }
    std::shared_ptr<UnitsModel> Units() { return run.Get<UnitsModel>(); }
    std::shared_ptr<NotificationsModel> Notifications() { return run.Get<NotificationsModel>(); }
    // Only creates the unit; it is not registered with UnitsModel, so a test that needs that calls
    // Register itself.
    TestUnit* MakeUnit(eUnit type, glm::vec3 position) {
        engine::Object* object = run.world.CreateObject("Unit");
        object->transform().SetPosition(position);
        auto* unit = object->AddComponent<TestUnit>();
        unit->Type = type;
        return unit;
    }
    // Null when no sleep pointer is shown, as the cast passes a null through; tests check it
    // before use where a pointer must exist.
    TestNotification* SleepPointer() {
        return dynamic_cast<TestNotification*>(Notifications()->SleepingUnitNotification().Get());
    }

    // GoogleTest builds a new fixture for each test, so no pointer or sleeper carries over from
    // another one.
    GameTestWorld run;
    TestUnit* player = nullptr;
};

}  // namespace

TEST_F(NotificationsModelTest, OnlyTheFirstSleeperGetsAPointerAndItMovesOnWhenItWakes) {
    TestUnit* first = MakeUnit(eUnit::Manager, {5, 0, 0});
    TestUnit* second = MakeUnit(eUnit::Manager, {9, 0, 0});
    Units()->SetUnitToSleep(first);
    Units()->SetUnitToSleep(second);
    // A list of one name after two units fell asleep: the second sleeper waits without a pointer.
    EXPECT_EQ(run.overlay->Spawned, std::vector<std::string>{"UIWorldNotification"});
    TestNotification* pointer = SleepPointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->Type, eNotificationType::SleepingUnit);
    EXPECT_EQ(pointer->Origin.Get(), &player->object());
    EXPECT_EQ(pointer->Target.Get(), &first->object());

    Units()->SetUnitToAwake(first);
    EXPECT_EQ(pointer->DestroyCount, 1);
    EXPECT_EQ(Notifications()->SleepingUnit(), second);
    // The pointer is replaced, not aimed anew. No frame has been stepped, so the old object still
    // exists and the new one cannot share its address.
    ASSERT_NE(SleepPointer(), pointer);
    EXPECT_EQ(SleepPointer()->Target.Get(), &second->object());
}

TEST_F(NotificationsModelTest, WakingSleeperThatIsNotShownLeavesThePointer) {
    TestUnit* first = MakeUnit(eUnit::Manager, {5, 0, 0});
    TestUnit* second = MakeUnit(eUnit::Manager, {9, 0, 0});
    Units()->SetUnitToSleep(first);
    Units()->SetUnitToSleep(second);
    TestNotification* pointer = SleepPointer();
    // The second sleeper was only waiting, so waking it must neither destroy nor replace what is
    // shown.
    Units()->SetUnitToAwake(second);
    EXPECT_EQ(SleepPointer(), pointer);
    EXPECT_EQ(pointer->DestroyCount, 0);
    EXPECT_EQ(Notifications()->SleepingUnit(), first);
}

// With the player at the origin the waiting units are 8, 3 and 3 away. The tie at 3 goes to nearA,
// which fell asleep before nearB.
TEST_F(NotificationsModelTest, NextSleeperIsTheNearestToThePlayerEarlierOnATie) {
    TestUnit* shown = MakeUnit(eUnit::Manager, {1, 0, 0});
    TestUnit* far = MakeUnit(eUnit::Manager, {8, 0, 0});
    TestUnit* nearA = MakeUnit(eUnit::Manager, {0, 0, 3});
    TestUnit* nearB = MakeUnit(eUnit::Manager, {3, 0, 0});
    for (TestUnit* u : {shown, far, nearA, nearB}) Units()->SetUnitToSleep(u);
    Units()->SetUnitToAwake(shown);
    EXPECT_EQ(Notifications()->SleepingUnit(), nearA);
}

TEST_F(NotificationsModelTest, SleeperThatUnregistersTakesItsPointerAlong) {
    TestUnit* manager = MakeUnit(eUnit::Manager, {5, 0, 0});
    // Registered first so that Unregister has something to remove; with no other sleeper waiting,
    // no unit is shown afterwards.
    Units()->Register(manager);
    Units()->SetUnitToSleep(manager);
    TestNotification* pointer = SleepPointer();
    Units()->Unregister(manager);
    EXPECT_EQ(pointer->DestroyCount, 1);
    EXPECT_EQ(Notifications()->SleepingUnit(), nullptr);
}

TEST_F(NotificationsModelTest, SpawnReturnsTheSlotsPointerWhateverItsType) {
    auto target = run.world.CreateObject("Marker")->ref();
    auto hunger =
        Notifications()->SpawnNotification(eNotificationType::Hunger, player->UnitObject(), target);
    ASSERT_TRUE(hunger.IsAlive());
    EXPECT_TRUE(Notifications()->HasGenericNotification());
    auto again = Notifications()->SpawnNotification(eNotificationType::Happiness,
                                                    player->UnitObject(), target);
    // A taken slot answers with the pointer it holds and ignores the new type, so callers must not
    // assume they got the type they asked for.
    EXPECT_EQ(again.Get(), hunger.Get());
    EXPECT_EQ(hunger->NotificationType(), eNotificationType::Hunger);
    EXPECT_EQ(run.overlay->Spawned.size(), 1u);
}

TEST_F(NotificationsModelTest, DestroyEmptiesTheSlotAtOnce) {
    auto target = run.world.CreateObject("Marker")->ref();
    Notifications()->SpawnNotification(eNotificationType::Hunger, player->UnitObject(), target);
    TestNotification* pointer = run.overlay->Last;
    Notifications()->DestroyNotification();
    EXPECT_EQ(pointer->DestroyCount, 1);
    EXPECT_FALSE(Notifications()->HasGenericNotification());
    // On an empty slot this does nothing: the count stays at 1.
    Notifications()->DestroyNotification();
    EXPECT_EQ(pointer->DestroyCount, 1);
}

TEST_F(NotificationsModelTest,
       MapLoadRemovesBothPointersButTheSlotEmptiesOnlyWhenItsPointerIsGone) {
    auto target = run.world.CreateObject("Marker")->ref();
    Notifications()->SpawnNotification(eNotificationType::Happiness, player->UnitObject(), target);
    TestNotification* generic = run.overlay->Last;
    TestUnit* manager = MakeUnit(eUnit::Manager, {5, 0, 0});
    Units()->SetUnitToSleep(manager);
    TestNotification* sleep = SleepPointer();

    run.Get<MapLoadedSignal>()->Dispatch(eMap::Mansion);
    EXPECT_EQ(generic->DestroyCount, 1);
    EXPECT_EQ(sleep->DestroyCount, 1);
    EXPECT_EQ(Notifications()->SleepingUnit(), nullptr);
    // Unlike DestroyNotification, a map load leaves the slot taken until the object is really
    // gone, so a request in the same frame gets the dying pointer back.
    EXPECT_TRUE(Notifications()->HasGenericNotification());
    auto dying =
        Notifications()->SpawnNotification(eNotificationType::Hunger, player->UnitObject(), target);
    EXPECT_EQ(dying.Get(), generic);

    // Ends the frame and removes both objects; generic and sleep must not be read after this.
    run.Step();
    EXPECT_FALSE(Notifications()->HasGenericNotification());
    auto fresh =
        Notifications()->SpawnNotification(eNotificationType::Hunger, player->UnitObject(), target);
    ASSERT_TRUE(fresh.IsAlive());
    EXPECT_EQ(fresh->NotificationType(), eNotificationType::Hunger);
}

TEST_F(NotificationsModelTest, OnlyTheOwnerThatSpawnedThePointerRemovesIt) {
    auto target = run.world.CreateObject("Marker")->ref();
    // Only the addresses matter, as keys that tell two owners apart.
    int mood = 0, tutorial = 0;
    auto pointer = Notifications()->SpawnNotification(eNotificationType::Hunger,
                                                      player->UnitObject(), target, &mood);
    auto shared = Notifications()->SpawnNotification(eNotificationType::Happiness,
                                                     player->UnitObject(), target, &tutorial);
    EXPECT_EQ(shared.Get(), pointer.Get());
    // Sharing the pointer does not pass it on: the one who spawned it stays the owner.
    EXPECT_TRUE(Notifications()->OwnsGenericNotification(&mood));
    EXPECT_FALSE(Notifications()->OwnsGenericNotification(&tutorial));

    EXPECT_FALSE(Notifications()->DestroyNotification(&tutorial));
    // A call without an owner is refused too once the pointer has one.
    EXPECT_FALSE(Notifications()->DestroyNotification());
    EXPECT_EQ(run.overlay->Last->DestroyCount, 0);
    EXPECT_TRUE(Notifications()->HasGenericNotification());

    EXPECT_TRUE(Notifications()->DestroyNotification(&mood));
    EXPECT_EQ(run.overlay->Last->DestroyCount, 1);
    EXPECT_FALSE(Notifications()->HasGenericNotification());
    // No Step is needed in between, because removal by the owner empties the slot at once; the new
    // request therefore gets its own type.
    auto next = Notifications()->SpawnNotification(eNotificationType::Happiness,
                                                   player->UnitObject(), target, &tutorial);
    EXPECT_TRUE(Notifications()->OwnsGenericNotification(&tutorial));
    EXPECT_EQ(next->NotificationType(), eNotificationType::Happiness);
}

TEST_F(NotificationsModelTest, SlotWhosePointerWasRemovedElsewhereIsEmptyForTheNextOwner) {
    auto target = run.world.CreateObject("Marker")->ref();
    int mood = 0, tutorial = 0;
    Notifications()->SpawnNotification(eNotificationType::Hunger, player->UnitObject(), target,
                                       &mood);
    // Destroys the object behind the model's back, so the model can notice only by finding its
    // reference dead.
    engine::Object::Destroy(&run.overlay->Last->object());
    run.Step();
    EXPECT_FALSE(Notifications()->HasGenericNotification());
    EXPECT_FALSE(Notifications()->OwnsGenericNotification(&mood));
    auto next = Notifications()->SpawnNotification(eNotificationType::Happiness,
                                                   player->UnitObject(), target, &tutorial);
    ASSERT_TRUE(next.IsAlive());
    EXPECT_TRUE(Notifications()->OwnsGenericNotification(&tutorial));
    // The former owner's late call is refused, so it cannot take away the pointer that now belongs
    // to the next one.
    EXPECT_FALSE(Notifications()->DestroyNotification(&mood));
    EXPECT_TRUE(next.IsAlive());
}
