/*
 * Tests storage zones from end to end: a unit enters the trigger, the zone collects from its money
 * stack tick by tick, and the facility's income becomes dollars in the storage. A finished cycle
 * takes the opposite path, from the MapsModel event through a flight to a filled spot. The plain
 * zone serves one facility, while the combined zone shares one stack among several. Changes happen
 * in stepped frames, so a test places its unit and then steps before it reads props, income or
 * dollars.
 */
#include "FacilityTestWorld.h"

#include "game/facilities/CombinedFacilityStorageMoney.h"
#include "game/facilities/CombinedFacilityStorageZone.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/FacilityStorageZone.h"

#include <string>

namespace game::facilitytest {
namespace {

class FacilityStorageZoneTest : public FacilityTest {
protected:
    void SetProps(eFacility facility, int32_t props, double income) {
        Maps()->GetFacilityData(facility)->IncomePropsCount = props;
        Maps()->GetFacilityData(facility)->IncomeStored = income;
    }
    // A row of five spots, one unit apart along x, under a capsule of radius 3.
    FacilityStorageZone* MakeZone(eFacility facility, const std::string& grid = "[5, 1, 1]") {
        // The zone finds its stack and trigger by id, and the trigger sits on the zone's own
        // object. The spots lie at x = -2 to 2, so the collecting reach is the radius 3 minus
        // about 2, just under 1.
        engine::Object* obj = Build(R"({"name": "Storage", "id": "zone", "components": [
            {"type": "CapsuleCollider", "IsTrigger": true, "Radius": 3},
            {"type": "FacilityStorageZone", "Facility": ")" +
                                    std::string(ToString(facility)) +
                                    R"(", "MoneyRenderer": "#stack", "CollectTrigger": "#zone"}],
            "children": [
                {"name": "Stack", "id": "stack", "components": [{"type": "FacilityStorageMoney", "GridSize": )" +
                                    grid + R"(, "MoneyBlockSize": [1, 0.2, 1],
                    "ParticlesStore": "#store", "ParticlesTake": "#take"}]},
                {"name": "Store", "id": "store", "components": [{"type": "FacilityStorageMoneyStore"}]},
                {"name": "Take", "id": "take", "components": [{"type": "FacilityStorageMoneyTake"}]}]})");
        return obj->GetComponent<FacilityStorageZone>();
    }
    // x = 20 is well outside the capsule, so no pick-up begins early. The two frames let the unit
    // start before a test moves it in.
    Unit* ReadyUnit(glm::vec3 at = {20, 0, 0}) {
        Unit* unit = MakeUnit(eUnit::Player, at);
        Step(2);
        return unit;
    }
    // Props and Stored read the facility's model, not the stack, so they show what is still owed
    // even while bundles are in flight.
    int32_t Props(eFacility facility) { return FacilityOf(facility)->IncomeProps(); }
    double Stored(eFacility facility) { return FacilityOf(facility)->IncomeStored(); }
};

TEST_F(FacilityStorageZoneTest, TheFacilityNeverHoldsMorePropsThanTheStackHasSpots) {
    FacilityStorageZone* zone = MakeZone(Area, "[3, 3, 3]");
    // One frame with the zone in the world is enough for the facility's cap to become the stack's
    // 3 * 3 * 3 spots.
    Step();
    EXPECT_EQ(zone->MoneyRenderer()->TotalReservedSpots(), 27);
    EXPECT_EQ(FacilityOf(Area)->Data().CapPropsCount, 27);
}

TEST_F(FacilityStorageZoneTest, WalkingOverPartOfTheStackPaysTheShareOfWhatWasPickedUp) {
    SetProps(Area, 5, 101);
    MakeZone(Area);
    Unit* unit = ReadyUnit();
    // The spots at x = 1 and 2 are in reach. 101 * 2 / 5 = 40.4 pays 40 whole dollars and leaves
    // 61.
    Place(*unit, {1.5f, 0, 0});
    Step();
    // The first pick-up happens in the frame of entry: 2 of 5 bundles.
    EXPECT_EQ(Dollars(), 40.0);
    EXPECT_EQ(Stored(Area), 61.0);
    EXPECT_EQ(Props(Area), 3);
    // The spots at -2 and -1 are two of the three still filled: 61 * 2 / 3 = 40.67 pays 40, as the
    // fraction is dropped, and 21 stays. Six frames are 0.1 s, enough for the next tick.
    Place(*unit, {-1.5f, 0, 0});
    Step(6);
    EXPECT_EQ(Dollars(), 80.0);
    EXPECT_EQ(Props(Area), 1);
    Place(*unit, {0, 0, 0});
    Step(6);
    // The last bundle takes all that is left.
    EXPECT_EQ(Dollars(), 101.0);
    EXPECT_EQ(Stored(Area), 0.0);
    EXPECT_EQ(Props(Area), 0);
}

TEST_F(FacilityStorageZoneTest, PickUpsComeEvery75MillisecondsOfGameTime) {
    SetProps(Area, 5, 100);
    FacilityStorageZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    // The reach is just under 1, so spot 4 at x = 2 is taken and spot 3, a full unit away, is not.
    Place(*unit, {2, 0, 0});
    Step();
    EXPECT_EQ(Props(Area), 4);
    Place(*unit, {1, 0, 0});
    // Four frames are 66.7 ms, short of a tick. The fifth makes 83.3 ms and takes the bundle at x
    // = 1.
    Step(4);
    EXPECT_EQ(Props(Area), 4);
    Step();
    EXPECT_EQ(Props(Area), 3);
    Place(*unit, {20, 0, 0});
    Step(6);
    EXPECT_FALSE(zone->IsTickRunning());
}

TEST_F(FacilityStorageZoneTest,
       AFinishedCycleFliesItsPropsOntoTheStackWhereABundleInFlightCannotBePickedUp) {
    FacilityStorageZone* zone = MakeZone(Area);
    Unit* unit = ReadyUnit();
    // The unit waits right at spot 0, so it takes the bundle once it has landed.
    Place(*unit, {-2, 0, 0});
    Step(2);
    SetProps(Area, 1, 30);
    // Raised by hand in place of a real cycle. The props are set first, because the stack works
    // out its new bundles from the facility's count.
    Get<MapsModel>()->OnFacilityProcessingFinished.Raise({Area, {0, 0, 5}});
    FacilityStorageMoney* stack = zone->MoneyRenderer();
    Step(20);
    EXPECT_FALSE(stack->IsFilled(0));
    EXPECT_EQ(Dollars(), 0.0);
    Step(30);
    EXPECT_EQ(Dollars(), 30.0);
    // Empty because the bundle was picked up, not because it is still flying: the 30 dollars above
    // show that it landed.
    EXPECT_FALSE(stack->IsFilled(0));
}

TEST_F(FacilityStorageZoneTest, CyclesOfOtherFacilitiesDoNotReachTheStack) {
    FacilityStorageZone* zone = MakeZone(Area);
    Step();
    SetProps(Living, 2, 30);
    Get<MapsModel>()->OnFacilityProcessingFinished.Raise({Living, {0, 0, 5}});
    // A full second gives a bundle launched by mistake the time to land and be counted.
    Step(60);
    EXPECT_EQ(zone->MoneyRenderer()->FilledCount(), 0);
}

TEST_F(FacilityStorageZoneTest, OneCycleOfAnEmptyStackLandsOneBundleOnSpotZero) {
    Build(R"({"name": "Processing", "components": [
        {"type": "BoxCollider", "IsTrigger": true, "Size": [2, 1, 2]},
        {"type": "FacilityProcessingZone", "Facility": "Homeless_Production_BeggarArea"}]})");
    FacilityStorageZone* zone = MakeZone(Area);
    // Moved ten units along z, so the unit working at the origin stays outside the capsule and
    // cannot collect the new bundle.
    zone->transform().SetPosition({0, 0, 10});
    Unit* unit = ReadyUnit();
    Place(*unit, {0, 0, 0});
    // Two frames for entering, then slightly more than the 60 that a 1 s cycle takes, so that
    // exactly one cycle finishes.
    Step(2 + 62);
    ASSERT_EQ(FacilityOf(Area)->Data().ProcessingsTotal, 1);
    EXPECT_EQ(Props(Area), 1);
    // Leaving the processing zone keeps a second cycle from finishing while the bundle gets a
    // second to land.
    Place(*unit, {20, 0, 0});
    Step(60);
    FacilityStorageMoney* stack = zone->MoneyRenderer();
    EXPECT_TRUE(stack->IsFilled(0));
    EXPECT_EQ(stack->FilledCount(), 1);
}

class CombinedStorageTest : public FacilityStorageZoneTest {
protected:
    // Eight spots along x, the first at -3.5; a capsule of 5.7 reaches 2.2 units around the
    // collector.
    CombinedFacilityStorageZone* MakeCombined(const std::string& facilities,
                                              const std::string& grid = "[8, 1, 1]") {
        // The facilities text is a JSON array pasted in as it stands. Its order is the order in
        // which a pick-up is shared out.
        engine::Object* obj = Build(R"({"name": "Storage", "id": "zone", "components": [
            {"type": "CapsuleCollider", "IsTrigger": true, "Radius": 5.7},
            {"type": "CombinedFacilityStorageZone", "CombinedFacilities": )" +
                                    facilities +
                                    R"(, "MoneyRenderer": "#stack", "CollectTrigger": "#zone"}],
            "children": [{"name": "Stack", "id": "stack", "components": [
                {"type": "CombinedFacilityStorageMoney", "GridSize": )" +
                                    grid + R"(, "MoneyBlockSize": [1, 0.2, 1]}]}]})");
        return obj->GetComponent<CombinedFacilityStorageZone>();
    }
};

TEST_F(CombinedStorageTest, EachFacilityMayHoldItsShareOfTheSpots) {
    MakeCombined(
        R"(["Mansion_Production_Building_1", "Mansion_Production_Building_2", "Homeless_LivingPlace"])");
    // 8 spots / 3 facilities gives 2 each, rounded down, so two spots belong to no share.
    Step();
    for (eFacility f : {Building1, Building2, Living})
        EXPECT_EQ(FacilityOf(f)->Data().CapPropsCount, 2);
}

TEST_F(CombinedStorageTest, APickUpIsSharedOutOverTheFacilitiesInListOrder) {
    SetProps(Building1, 3, 30);
    SetProps(Building2, 4, 40);
    CombinedFacilityStorageZone* zone =
        MakeCombined(R"(["Mansion_Production_Building_1", "Mansion_Production_Building_2"])");
    Step();
    // 3 + 4 props fill spots 0 to 6, at x = -3.5 to 2.5.
    EXPECT_EQ(zone->MoneyRenderer()->FilledCount(), 7);
    Unit* unit = ReadyUnit({30, 0, 0});
    // A reach of 2.2 around 0.5 covers -1.7 to 2.7, which holds the five spots from -1.5 to 2.5.
    Place(*unit, {0.5f, 0, 0});
    Step();
    // Five of seven: all three of the first (all its income), two of the second's four.
    EXPECT_EQ(Props(Building1), 0);
    EXPECT_EQ(Stored(Building1), 0.0);
    EXPECT_EQ(Props(Building2), 2);
    EXPECT_EQ(Stored(Building2), 20.0);
    EXPECT_EQ(Dollars(), 50.0);
}

TEST_F(CombinedStorageTest, AFacilityWithNoPropsIsStillAskedAndPaysOutItsWholeIncome) {
    SetProps(Building1, 0, 15);
    SetProps(Building2, 2, 20);
    MakeCombined(R"(["Mansion_Production_Building_1", "Mansion_Production_Building_2"])");
    Step();
    Unit* unit = ReadyUnit({30, 0, 0});
    // Both filled spots, at -3.5 and -2.5, are in reach. The first facility gives up 0 of its 0
    // props, which counts as all of them, so its 15 is paid along with the second's 20.
    Place(*unit, {-3, 0, 0});
    Step();
    EXPECT_EQ(Stored(Building1), 0.0);
    EXPECT_EQ(Props(Building2), 0);
    EXPECT_EQ(Dollars(), 35.0);
}

}  // namespace
}  // namespace game::facilitytest
