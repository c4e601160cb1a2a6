/*
 * Checks when a processing zone starts its routine, how progress builds up and what makes it stop.
 * Units are placed in or out of the zone, frames are stepped, and the probe's counters show how
 * often the start, end and finish hooks ran, while progress and totals come from the facility's
 * own data. The facilities differ in their rules: Area needs somebody in the zone, Living finishes
 * a cycle it has begun, Vault runs by itself and Food stays locked until level 2.
 */
#include "FacilityProbes.h"
#include "FacilityTestWorld.h"

#include "engine/core/Time.h"
#include "game/facilities/ProcessingZoneController.h"
#include "game/model/ProgressionModel.h"

#include "engine/physics/Collider.h"

#include <string>

namespace game::facilitytest {
namespace {

constexpr glm::vec3 Outside{10, 0, 0};
constexpr glm::vec3 Inside{0, 0, 0};

class FacilityProcessingZoneTest : public FacilityTest {
protected:
    // Both kinds of unit are admitted unless a test narrows the list. The border is a child that
    // the zone and its controller both refer to by id.
    ProbeProcessingZone* MakeZone(eFacility facility, const std::string& allow = "Player|NPC") {
        engine::Object* obj =
            Build(R"({"name": "Processing", "components": [
            {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
            {"type": "ProbeProcessingZone", "Facility": ")" +
                  std::string(ToString(facility)) + R"(", "AllowInteraction": ")" + allow +
                  R"(", "Borders": "#border"}],
            "children": [{"name": "Border", "id": "border", "components": [
                {"type": "ZoneBorderShape"},
                {"type": "ProcessingZoneController", "ZoneBorder": "#border"}]}]})");
        return obj->GetComponent<ProbeProcessingZone>();
    }
    // A unit out of every zone, started.
    Unit* ReadyUnit(eUnit type = eUnit::Player, glm::vec3 at = Outside) {
        Unit* unit = MakeUnit(type, at);
        Step(2);
        return unit;
    }
    // Reads the model and not the zone, since progress belongs to the facility and outlives the
    // zone object.
    float Progress(eFacility facility) { return FacilityOf(facility)->Data().ProcessingProgress; }
};

TEST_F(FacilityProcessingZoneTest,
       TwoUnitsEnteringOneAfterTheOtherStartOneRoutineThatRunsUntilBothLeft) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* first = ReadyUnit();
    Unit* second = ReadyUnit(eUnit::NPC, {-10, 0, 0});
    Place(*first, Inside);
    Step(3);
    // 0.7 is still inside the half-width of 1, and it keeps the second unit off the spot where the
    // first one stands.
    Place(*second, {0.7f, 0, 0});
    Step(3);
    EXPECT_EQ(zone->UnitsInRangeCount(), 2u);
    EXPECT_EQ(zone->Started, 1);
    Place(*first, Outside);
    Step(3);
    // One unit is still inside, so the routine has to go on; only the second departure may end it.
    EXPECT_TRUE(zone->IsTickRunning());
    Place(*second, {-10, 0, 0});
    Step(3);
    EXPECT_FALSE(zone->IsTickRunning());
    // Both hooks ran once for two entries and two exits, so they follow the routine and not the
    // single unit.
    EXPECT_EQ(zone->Started, 1);
    EXPECT_EQ(zone->Ended, 1);
}

TEST_F(FacilityProcessingZoneTest,
       TheRoutineStartsInTheEntryFrameWaitsOneFrameAndAddsProgressInTheNext) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step();
    EXPECT_EQ(zone->Started, 1);
    EXPECT_EQ(Progress(Area), 0.0f);
    Step();
    EXPECT_EQ(Progress(Area), 0.0f);
    Step();
    // Three frames have passed since the move but only one counts: the first starts the routine
    // and the second is the wait.
    EXPECT_FLOAT_EQ(Progress(Area), static_cast<float>(FRAME));
}

TEST_F(FacilityProcessingZoneTest, EntryAndExitAreReportedToTheUnitWithTheZoneKind) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step();
    Place(*unit, Outside);
    Step();
    const auto& reports = BrainOf(*unit).Zones;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Zone, zone);
    EXPECT_EQ(reports[0].Facility, Area);
    EXPECT_EQ(reports[0].Type, eFacilityZone::Processing);
    EXPECT_TRUE(reports[0].Inside);
    EXPECT_FALSE(reports[1].Inside);
}

TEST_F(FacilityProcessingZoneTest, AUnitDestroyedInsideNoLongerKeepsTheZoneProcessing) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(5);
    // The unit disappears without walking out, so the zone has to drop it and end the routine as
    // it would after a normal exit.
    engine::Object::Destroy(&unit->object());
    Step(2);
    EXPECT_EQ(zone->UnitsInRangeCount(), 0u);
    EXPECT_FALSE(zone->IsTickRunning());
    EXPECT_EQ(zone->Ended, 1);
    auto* borders = zone->object()
                        .transform()
                        .Find("Border")
                        ->object()
                        .GetComponent<ProcessingZoneController>();
    EXPECT_FALSE(borders->activityState());
}

TEST_F(FacilityProcessingZoneTest, AnExitWithoutARunningRoutineDoesNotEndProcessing) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    // Reports an exit for a unit that never came in. Ending here would run the end hook without a
    // start before it.
    zone->OnExited(*unit);
    EXPECT_EQ(zone->Ended, 0);
}

TEST_F(FacilityProcessingZoneTest, AZoneThatAppearsAroundAStandingUnitStartsWithIt) {
    // The unit is there before the zone, so it never crosses the edge; being inside when the
    // trigger appears has to count as an entry, and only once.
    Unit* unit = ReadyUnit(eUnit::Player, Inside);
    ProbeProcessingZone* zone = MakeZone(Area);
    Step(3);
    EXPECT_EQ(zone->UnitsInRangeCount(), 1u);
    EXPECT_EQ(zone->Started, 1);
    EXPECT_TRUE(zone->IsTickRunning());
    EXPECT_EQ(BrainOf(*unit).Zones.size(), 1u);
}

TEST_F(FacilityProcessingZoneTest, AUnitOfAKindTheZoneDoesNotAllowIsIgnored) {
    ProbeProcessingZone* zone = MakeZone(Area, "Player");
    Unit* npc = ReadyUnit(eUnit::NPC);
    Place(*npc, Inside);
    Step(3);
    EXPECT_EQ(zone->UnitsInRangeCount(), 0u);
    EXPECT_EQ(zone->Started, 0);
    EXPECT_TRUE(BrainOf(*npc).Zones.empty());
}

TEST_F(FacilityProcessingZoneTest, TheBorderIsActiveWhileUnitsStandInTheZone) {
    ProbeProcessingZone* zone = MakeZone(Area);
    auto* borders = zone->object()
                        .transform()
                        .Find("Border")
                        ->object()
                        .GetComponent<ProcessingZoneController>();
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step();
    EXPECT_TRUE(borders->activityState());
    Place(*unit, Outside);
    Step();
    EXPECT_FALSE(borders->activityState());
}

TEST_F(FacilityProcessingZoneTest, WithoutSelfCompleteLeavingStopsAtOnceAndKeepsTheProgress) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(30);
    Place(*unit, Outside);
    Step();
    const float kept = Progress(Area);
    // The first two of the 30 frames add nothing, which leaves about 28 / 60 = 0.47, so 0.4 allows
    // a little slack.
    EXPECT_GT(kept, 0.4f);
    Step(120);
    EXPECT_EQ(Progress(Area), kept);
    EXPECT_FALSE(zone->IsTickRunning());
    EXPECT_EQ(zone->Ended, 1);
}

TEST_F(FacilityProcessingZoneTest,
       ASelfCompletingFacilityFinishesTheCycleUnderWayAfterTheLastUnitLeft) {
    ProbeProcessingZone* zone = MakeZone(Living);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(30);
    Place(*unit, Outside);
    // Forty frames since the entry, so the cycle of 60 is still under way with nobody there. The
    // next 60 frames take it past its end.
    Step(10);
    EXPECT_TRUE(zone->IsTickRunning());
    Step(60);
    EXPECT_EQ(FacilityOf(Living)->Data().ProcessingsTotal, 1);
    EXPECT_EQ(zone->Finished, 1);
    EXPECT_FALSE(zone->IsTickRunning());
    EXPECT_EQ(zone->Ended, 1);
    Step(120);
    // Only the cycle that had begun is completed; with the zone empty, no new one may follow.
    EXPECT_EQ(FacilityOf(Living)->Data().ProcessingsTotal, 1);
}

TEST_F(FacilityProcessingZoneTest, AnIdleFacilityProcessesWithNobodyInTheZoneAndNeverStops) {
    ProbeProcessingZone* zone = MakeZone(Vault);
    // Two frames to start, three cycles of 60 and five to spare make 187. A fourth cycle would
    // need about 242, so the count has to be exactly 3.
    Step(2 + 60 * 3 + 5);
    EXPECT_TRUE(zone->IsTickRunning());
    EXPECT_EQ(FacilityOf(Vault)->Data().ProcessingsTotal, 3);
    EXPECT_EQ(zone->Ended, 0);
}

TEST_F(FacilityProcessingZoneTest, AnActiveManagerKeepsTheFacilityProcessingWithNobodyThere) {
    ProbeProcessingZone* zone = MakeZone(Area);
    zone->StartManager();
    Unit* unit = ReadyUnit();
    // The player's visit matters: it is his leaving that would stop a facility without a manager.
    Place(*unit, Inside);
    Step(3);
    Place(*unit, Outside);
    Step(120);
    EXPECT_TRUE(zone->IsTickRunning());
    EXPECT_GE(FacilityOf(Area)->Data().ProcessingsTotal, 1);
    EXPECT_EQ(zone->Ended, 0);
}

TEST_F(FacilityProcessingZoneTest,
       WhileTheManagerSleepsNothingProgressesEvenWithThePlayerInTheZone) {
    ProbeProcessingZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(10);
    // Sets only the flag, so this tests the pause in the routine itself, apart from how a manager
    // comes to sleep.
    zone->SetManagerSleeping(true);
    const float paused = Progress(Area);
    Step(60);
    EXPECT_EQ(Progress(Area), paused);
    zone->SetManagerSleeping(false);
    Step(2);
    EXPECT_GT(Progress(Area), paused);
}

TEST_F(FacilityProcessingZoneTest, ProcessingRunsOnUnscaledTime) {
    for (float scale : {0.25f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        // The progress lives in the model, which all three rounds share. Without the reset a round
        // would start from the half cycle that the one before it left.
        Maps()->GetFacilityData(Area)->ProcessingProgress = 0;
        ProbeProcessingZone* zone = MakeZone(Area);
        Unit* unit = ReadyUnit();
        Place(*unit, Inside);
        Step(2);
        // Set after the two starting frames, so exactly the 30 frames that follow are measured. At
        // each scale they have to add 30 * FRAME.
        engine::Time::SetTimeScale(scale);
        Step(30);
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(Progress(Area), 30 * FRAME, 1e-4);
        Place(*unit, {40, 0, 0});
        Step(2);
        engine::Object::Destroy(&zone->object());
        engine::Object::Destroy(&unit->object());
        // Lets the destroyed zone and unit go before the next round builds new ones in the same
        // place.
        Step();
    }
}

TEST_F(FacilityProcessingZoneTest, EachFinishedCycleDispatchesTheSignalFromTheZone) {
    std::vector<FacilityProcessingArgs> seen;
    auto maps = Get<MapsModel>();
    maps->OnFacilityProcessingFinished.Add(
        this, [&seen](FacilityProcessingArgs args) { seen.push_back(args); });
    ProbeProcessingZone* zone = MakeZone(Area);
    // Moved off the origin so that the signal's position can be told apart from a vector of zeros.
    zone->transform().SetPosition({0, 0, 1});
    Unit* unit = ReadyUnit();
    Place(*unit, {0, 0, 1});
    // Two frames to start, 60 for one cycle and two to spare, too few for a second signal.
    Step(2 + 60 + 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Type, Area);
    EXPECT_EQ(seen[0].Origin, glm::vec3(0, 0, 1));
    // The listener fills a local list, so it must not outlive this test.
    maps->OnFacilityProcessingFinished.RemoveAll(this);
}

TEST_F(FacilityProcessingZoneTest, ALockedZoneShowsAtScaleZeroAndPopsUpAtTheLevelThatUnlocksIt) {
    ProbeProcessingZone* zone = MakeZone(Food);
    Step();
    auto* trigger = zone->object().GetComponent<engine::Collider>();
    // A locked zone stays in the scene but is shrunk to nothing, and its trigger is off, so a unit
    // standing there starts nothing.
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(trigger->enabled());
    Unit* unit = ReadyUnit();
    Place(*unit, Inside);
    Step(3);
    EXPECT_EQ(zone->Started, 0);

    Get<ProgressionModel>()->AddXp(100);
    ASSERT_EQ(Get<ProgressionModel>()->CurrentLevel(), 2);
    // The trigger is back at once, while the zone still has to grow: after 9 frames it is between
    // the two sizes, and after 19 it is at full scale.
    EXPECT_TRUE(trigger->enabled());
    Step(9);
    const float midway = zone->transform().localScale().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Step(10);
    EXPECT_EQ(zone->transform().localScale(), glm::vec3(1.0f));
    // The unit standing there is seen by the trigger that came back.
    EXPECT_EQ(zone->Started, 1);
}

}  // namespace
}  // namespace game::facilitytest
