/*
 * Runs a facility with a manager frame by frame, from his arrival through his work to his sleep
 * and waking. A test sets the facility's level, builds the object tree from JSON, steps the world
 * and then reads the zone, the manager's spot, the wake-up trigger, the bar and the models. The
 * level has to be set before the tree is built if the manager is to be there from the start;
 * raising it later by an upgrade plays his arrival instead. The sleep chance is 0 in the plain
 * fixture and 100 in the sleepy one, so no result hangs on a random roll.
 */
#include "FacilityTestWorld.h"

#include "game/facilities/FacilityProcessingZone.h"
#include "game/facilities/managers/FacilityManagerSpot.h"
#include "game/facilities/managers/ManagerWakeUpTrigger.h"
#include "game/model/ProgressionModel.h"
#include "game/model/UnitsModel.h"
#include "game/ui/world/UIProcessingBar.h"
#include "game/units/AiManagerNPCUnit.h"
#include "game/units/UnitAnimate.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace game::facilitytest {
namespace {

// The zone is 2 by 2 units around the origin, so x = 10 is well clear of it.
constexpr glm::vec3 Outside{10, 0, 0};
constexpr glm::vec3 InZone{0, 0, 0};
// The centre of the wake-up trigger in FacilityJson. That box spans x from 3.25 to 4.75 while the
// zone ends at x = 1, so a player placed here is not in the processing zone as well.
constexpr glm::vec3 AtWakeUp{4, 0, -3};

// A facility with a processing zone, its marking and bar, a manager spot and,
// for a standing manager, a wake-up trigger beside him.
std::string FacilityJson(eFacility facility, bool seated, bool wakeUp) {
    const std::string type = ToString(facility);
    std::string spot = R"({"name": "ManagerSpot", "position": [0, 0, -3], "components": [
        {"type": "FacilityManagerSpot", "Marking": "#marking")";
    // The component's JSON object is still open here, so the optional fields can be appended. The
    // line after them closes the component, the list and the spot, in this order.
    if (seated) spot += R"(, "Seated": true, "Chair": "#chair")";
    if (wakeUp) spot += R"(, "WakeUpTrigger": "#wake")";
    spot += "}]}";
    // Values that start with # refer to the object with that id in the same tree, so an id and its
    // references have to change together. The chair starts inactive, and the zone admits the
    // player only.
    std::string text = R"({"name": "Facility", "children": [
        {"name": "ProcessingZone", "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
            {"type": "FacilityProcessingZone", "Facility": ")" +
                       type + R"(", "AllowInteraction": "Player", "Bar": "#bar"}],
         "children": [
            {"name": "Marking", "id": "marking"},
            {"name": "Bar", "id": "bar", "components": [
                {"type": "UIProcessingBar", "Canvas": "#canvas"}],
             "children": [{"name": "Canvas", "id": "canvas"}]}]},
        {"name": "Chair", "id": "chair", "position": [0, 0, -2.5], "active": false},
        )" + spot;
    // Comes last because the text brings its own leading comma; the child list and the root are
    // closed after it in either case.
    if (wakeUp)
        text += R"(, {"name": "WakeUp", "id": "wake", "position": [4, 0, -3], "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [1.5, 1, 1.5]},
            {"type": "ManagerWakeUpTrigger", "Facility": ")" +
                type + R"(", "AllowInteraction": "Player"}]})";
    return text + "]}";
}

// Builds one facility and keeps plain pointers into its tree. They are null until
// MakeFacilityObject has run, are overwritten by a second call and must not be used once the tree
// is destroyed.
class FacilityManagerTest : public FacilityTest {
protected:
    // Building 2 gets its manager at level 2; he may sleep.
    explicit FacilityManagerTest(float sleepChance = 0) {
        // The constructor runs before SetUp, so the extra template and the changed balance are in
        // place when the world is made.
        extraFiles = {{"Templates/Units/Manager.json",
                       testing_support::RepositoryText("Templates/Units/Manager.json")}};
        for (FacilityInfo& info : configs->Maps.Maps[0].Facilities) {
            if (info.Facility != Building2) continue;
            info.ManagerIntroductionAt = 2;
            info.ManagerCanSleep = true;
        }
        configs->Facilities.ManagerSleepChance = sleepChance;
    }

    engine::Object* MakeFacilityObject(eFacility facility = Building2, bool seated = false,
                                       bool wakeUp = true) {
        facilityObject = Build(FacilityJson(facility, seated, wakeUp));
        zone = facilityObject->transform()
                   .Find("ProcessingZone")
                   ->object()
                   .GetComponent<FacilityProcessingZone>();
        spot = facilityObject->GetComponentInChildren<FacilityManagerSpot>();
        wake = facilityObject->GetComponentInChildren<ManagerWakeUpTrigger>(true);
        return facilityObject;
    }
    // Writes the level straight into the model, with none of the steps of an upgrade. Called
    // before MakeFacilityObject, it makes the facility look as if it had reached that level in an
    // earlier session.
    void SetLevel(eFacility facility, int level) {
        Maps()->GetFacilityData(facility)->FacilityLevel = level;
    }
    // The two frames let the unit start before a test moves it or counts its reports.
    Unit* ReadyUnit(glm::vec3 at = Outside) {
        Unit* unit = MakeUnit(eUnit::Player, at);
        Step(2);
        return unit;
    }
    engine::Collider* ZoneTrigger() const {
        return zone->object().GetComponent<engine::Collider>();
    }
    engine::Transform& Marking() const { return spot->Marking()->transform(); }
    eAnimState ManagerState() const {
        return spot->Manager()->object().GetComponent<UnitAnimate>()->CurrentState();
    }
    UIProcessingBar* Bar() const { return zone->Bar(); }
    int Processings(eFacility facility) { return FacilityOf(facility)->Data().ProcessingsTotal; }
    // Counts the reports of one zone kind and one direction; each comparison adds 0 or 1.
    static int Count(const RecordingBrain& brain, eFacilityZone type, bool inside) {
        int n = 0;
        for (const auto& r : brain.Zones) n += r.Type == type && r.Inside == inside;
        return n;
    }

    engine::Object* facilityObject = nullptr;
    FacilityProcessingZone* zone = nullptr;
    FacilityManagerSpot* spot = nullptr;
    ManagerWakeUpTrigger* wake = nullptr;
};

// With a chance of 100 the manager falls asleep at the end of each finished cycle, as long as the
// balance and his spot allow it.
class SleepyManagerTest : public FacilityManagerTest {
protected:
    SleepyManagerTest() : FacilityManagerTest(100) {}
    // Runs until the manager has finished a cycle and fallen asleep.
    void UntilAsleep() {
        // The limit of 600 frames turns a manager who stays awake into a failed check instead of
        // an endless loop.
        for (int i = 0; i < 600 && !zone->IsManagerSleeping(); ++i) Step();
        ASSERT_TRUE(zone->IsManagerSleeping());
    }
};

TEST_F(FacilityManagerTest, AManagerDueAtStartUpStandsThereAtOnceWithTheZoneClosed) {
    SetLevel(Building2, 2);
    MakeFacilityObject();
    Step();
    ASSERT_NE(spot->Manager(), nullptr);
    EXPECT_TRUE(zone->IsManagerActive());
    EXPECT_FALSE(zone->IsLocked());
    // Already at rest and at full size after a single frame: no drop plays for a manager who was
    // due at start-up.
    EXPECT_EQ(spot->Manager()->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(spot->Manager()->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Marking().localScale(), glm::vec3(0.0f));
    // Closed is not the same as locked. The trigger is off because the manager does the work, but
    // the zone keeps its full scale.
    EXPECT_FALSE(ZoneTrigger()->enabled());
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(1.0f));
    // The second of a row starts working 2 x 0.345 s later than a first would.
    Step(30);
    // The delay is 0.69 s, about 41 frames at 60 a second. After 31 frames he still idles, and
    // after 51 he works.
    EXPECT_EQ(ManagerState(), eAnimState::Idle);
    Step(20);
    EXPECT_EQ(ManagerState(), eAnimState::ConsoleWorking);
    Step(120);
    EXPECT_GE(Processings(Building2), 1);
    EXPECT_TRUE(zone->IsTickRunning());
}

TEST_F(FacilityManagerTest, TheUpgradeToTheManagersLevelDropsHimInAndLeavesTheZoneAsARestartWould) {
    MakeFacilityObject();
    Unit* player = ReadyUnit(InZone);
    Step(3);
    // The player has to be counted as inside first, or the release checked below would also pass
    // for a zone that was empty all along.
    ASSERT_EQ(zone->UnitsInRangeCount(), 1u);
    EXPECT_EQ(spot->Manager(), nullptr);

    // No frame passes between this call and the checks after it, so the manager, the closed
    // trigger and the player's release all have to come from the upgrade call itself.
    ASSERT_TRUE(Maps()->TickFacilityUpgrade(Building2, 100));
    ASSERT_NE(spot->Manager(), nullptr);
    EXPECT_TRUE(zone->IsManagerActive());
    // The drop starts five units up and at scale zero, the opposite of the start-up case, where he
    // is simply there.
    EXPECT_EQ(spot->Manager()->transform().localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(spot->Manager()->transform().localScale(), glm::vec3(0.0f));
    // The trigger goes off as it does at a restart, and its player is let go.
    EXPECT_FALSE(ZoneTrigger()->enabled());
    EXPECT_EQ(zone->UnitsInRangeCount(), 0u);
    EXPECT_EQ(Count(BrainOf(*player), eFacilityZone::Processing, false), 1);
    Step(15);
    // After 15 frames he is still in the air; 20 frames later he has landed exactly at zero and is
    // working.
    const float y = spot->Manager()->transform().localPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 5.0f);
    Step(20);
    EXPECT_EQ(spot->Manager()->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(spot->Manager()->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Marking().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(ManagerState(), eAnimState::ConsoleWorking);

    Get<ProgressionModel>()->AddXp(100);
    ASSERT_EQ(Get<ProgressionModel>()->CurrentLevel(), 2);
    // Reaching a level is what makes a locked zone pop up. This one is open already, so no tween
    // may start, and the trigger that the manager closed has to stay closed.
    EXPECT_FALSE(engine::Tweens::IsTweening(zone->transform()));
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(ZoneTrigger()->enabled());
    Step(3);
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(1.0f));
    // Still one report: the level-up must not tell the player a second time that he is out.
    EXPECT_EQ(Count(BrainOf(*player), eFacilityZone::Processing, false), 1);
}

TEST_F(FacilityManagerTest, AFacilityTheBalanceGivesNoManagerNeverGetsOne) {
    // The fixture gives a manager to Building2 only. Level 4 is beyond the level where that one
    // arrives, so the level cannot be the reason that nobody comes here.
    SetLevel(Area, 4);
    MakeFacilityObject(Area);
    Step(3);
    EXPECT_EQ(spot->Manager(), nullptr);
    EXPECT_FALSE(zone->IsManagerActive());
    EXPECT_TRUE(ZoneTrigger()->enabled());
}

TEST_F(FacilityManagerTest, ASeatedManagerSitsDownOnTheChairThatSlidesInUnderHim) {
    MakeFacilityObject(Building2, true, false);
    engine::Object* chair = spot->Chair();
    // The resting place, read before anything moves. FacilityJson puts the chair at z = -2.5, so
    // the slide starts at -1.5 and has to end back here.
    const glm::vec3 chairPlace = chair->transform().position();
    Step();
    EXPECT_FALSE(chair->activeSelf());
    ASSERT_TRUE(Maps()->TickFacilityUpgrade(Building2, 100));
    EXPECT_TRUE(chair->activeSelf());
    // One unit back from its place, away from the seat.
    EXPECT_NEAR(chair->transform().position().z, chairPlace.z + 1.0f, 1e-4f);
    Step(120);
    ASSERT_NE(spot->Manager(), nullptr);
    EXPECT_EQ(spot->Manager()->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(chair->transform().position(), chairPlace), 0.0f, 1e-4f);
    EXPECT_EQ(chair->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(ManagerState(), eAnimState::Printing);
    // The balance lets the manager of Building2 sleep, but this one is seated and was built
    // without a trigger to wake him.
    EXPECT_FALSE(spot->CanSleep());
}

TEST_F(FacilityManagerTest, ASeatedManagerDueAtStartUpIsAlreadyAtWork) {
    // One level past his introduction, which shows that he is due from that level on and not only
    // exactly at it.
    SetLevel(Building2, 3);
    MakeFacilityObject(Building2, true, false);
    Step(2);
    ASSERT_NE(spot->Manager(), nullptr);
    EXPECT_TRUE(spot->Chair()->activeSelf());
    EXPECT_EQ(ManagerState(), eAnimState::Printing);
    EXPECT_EQ(Marking().localScale(), glm::vec3(0.0f));
}

TEST_F(SleepyManagerTest, AManagerWhoFallsAsleepStopsTheFacilityUntilThePlayerWakesHim) {
    SetLevel(Building2, 2);
    MakeFacilityObject();
    std::vector<std::string> events;
    auto units = Get<UnitsModel>();
    units->OnUnitSleep.Add(this, [&](IUnit*) { events.push_back("sleep"); });
    units->OnUnitWakeUp.Add(this, [&](IUnit*) { events.push_back("wake"); });
    Unit* player = ReadyUnit();
    // The trigger is off while he is awake, so a player who walks by is not taken for someone
    // waking him.
    EXPECT_FALSE(wake->TriggerCollider()->enabled());
    UntilAsleep();
    EXPECT_EQ(events, (std::vector<std::string>{"sleep"}));
    ASSERT_EQ(units->GetSleepingUnits().size(), 1u);
    EXPECT_EQ(units->GetSleepingUnits()[0], spot->Manager()->Unit());
    EXPECT_EQ(Bar()->BarState(), eProcessingBarState::Sleep);
    EXPECT_TRUE(wake->IsTriggerActive());
    EXPECT_TRUE(wake->TriggerCollider()->enabled());
    Step(2);
    EXPECT_EQ(ManagerState(), eAnimState::StandingSleep);
    // Both values are compared exactly after 120 frames, so even one frame of progress during his
    // sleep would fail.
    const int done = Processings(Building2);
    const float progress = FacilityOf(Building2)->ProcessingProgress();
    Step(120);
    EXPECT_EQ(Processings(Building2), done);
    EXPECT_EQ(FacilityOf(Building2)->ProcessingProgress(), progress);

    Place(*player, AtWakeUp);
    Step(3);
    EXPECT_TRUE(zone->IsManagerSleeping());  // 0.1 s have not passed yet
    // Nine frames since the move are 0.15 s, past the 0.1 s countdown; the three before were only
    // 0.05 s.
    Step(6);
    EXPECT_FALSE(zone->IsManagerSleeping());
    EXPECT_EQ(events, (std::vector<std::string>{"sleep", "wake"}));
    EXPECT_TRUE(units->GetSleepingUnits().empty());
    EXPECT_EQ(Bar()->BarState(), eProcessingBarState::Active);
    EXPECT_FALSE(wake->IsTriggerActive());
    EXPECT_FALSE(wake->TriggerCollider()->enabled());
    // The player was told once that he is in, and once (by the trigger itself) that he is out.
    EXPECT_EQ(Count(BrainOf(*player), eFacilityZone::WakeUpTrigger, true), 1);
    EXPECT_EQ(Count(BrainOf(*player), eFacilityZone::WakeUpTrigger, false), 1);
    Step(2);
    EXPECT_EQ(ManagerState(), eAnimState::ConsoleWorking);
    Place(*player, Outside);
    Step(3);
    // The exit was reported when the trigger switched itself off, so walking away afterwards must
    // not add another.
    EXPECT_EQ(Count(BrainOf(*player), eFacilityZone::WakeUpTrigger, false), 1);
    // Working again: the next cycle finishes (and, at these odds, sends him back to sleep).
    UntilAsleep();
    EXPECT_EQ(Processings(Building2), done + 1);
    // The listeners write to the local event list, so they have to be removed before it goes out
    // of scope.
    units->OnUnitSleep.RemoveAll(this);
    units->OnUnitWakeUp.RemoveAll(this);
}

struct NoSleepCase {
    const char* name;
    bool canSleep;
    bool wakeUpTrigger;
};

class ManagerWhoCannotSleepTest : public SleepyManagerTest,
                                  public ::testing::WithParamInterface<NoSleepCase> {};

TEST_P(ManagerWhoCannotSleepTest, WorksOnWhateverTheRoll) {
    for (FacilityInfo& info : configs->Maps.Maps[0].Facilities)
        if (info.Facility == Building2) info.ManagerCanSleep = GetParam().canSleep;
    // SetUp has already made a world by the time the test body runs. It is dropped and made again
    // so that the changed balance is in force from the start.
    run.reset();
    FacilityTest::SetUp();
    SetLevel(Building2, 2);
    MakeFacilityObject(Building2, false, GetParam().wakeUpTrigger);
    Step(60 * 6);
    // At these odds a manager who could sleep would stop after his first cycle and leave the count
    // at 1, so 4 proves that he worked on.
    EXPECT_GE(Processings(Building2), 4);
    EXPECT_FALSE(zone->IsManagerSleeping());
    EXPECT_TRUE(Get<UnitsModel>()->GetSleepingUnits().empty());
}

// Each case takes away one of the two conditions and keeps the other, so both are shown to be
// needed.
INSTANTIATE_TEST_SUITE_P(Cases, ManagerWhoCannotSleepTest,
                         ::testing::Values(NoSleepCase{"BalanceSaysNo", false, true},
                                           NoSleepCase{"NoWakeUpTrigger", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SleepyManagerTest, ASleepingManagerLeavesTheSleepingListWithHisFacility) {
    SetLevel(Building2, 2);
    MakeFacilityObject();
    UntilAsleep();
    ASSERT_EQ(Get<UnitsModel>()->GetSleepingUnits().size(), 1u);
    engine::Object::Destroy(facilityObject);
    Step(2);
    // The list holds pointers to units, so an entry that outlived the facility would point to a
    // destroyed manager.
    EXPECT_TRUE(Get<UnitsModel>()->GetSleepingUnits().empty());
}

TEST_F(SleepyManagerTest, AnOpenWindowHoldsTheWakeUpCountdown) {
    SetLevel(Building2, 2);
    MakeFacilityObject();
    Unit* player = ReadyUnit();
    UntilAsleep();
    auto windows = Get<WindowsService>();
    ASSERT_TRUE(windows->RequestWindow(std::make_shared<FacilityTestWindowRequest>()));
    Place(*player, AtWakeUp);
    // One second, ten times the countdown, passes with the player in place and the window open.
    // Ten frames after it closes are enough to wake him, without the player having to step out and
    // in again.
    Step(60);
    EXPECT_TRUE(zone->IsManagerSleeping());
    ASSERT_TRUE(windows->CloseWindow<FacilityTestWindow>());
    Step(10);
    EXPECT_FALSE(zone->IsManagerSleeping());
}

}  // namespace
}  // namespace game::facilitytest
