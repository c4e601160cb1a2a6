/*
 * Runs the shipped bakery and courier together and checks the courier's trip from the lift to the
 * table and back. The two facilities meet through the stored cakes: the first one baked sets off a
 * trip at once, the courier sells what it finds on the table, and a countdown leads to the next
 * visit. Tests drive this by moving the player to the oven and stepping frames at 60 a second,
 * then watch the courier's state, its boxes, the ghost cakes and the UI. Derived fixtures change
 * one setting ahead of SetUp.
 */
#include "../facilities/FacilityTestWorld.h"

#include "engine/core/Log.h"
#include "engine/data/Templates.h"
#include "game/facilities/bakery/BakeryProcessingZone.h"
#include "game/facilities/courier/CourierFacility.h"
#include "game/model/ProgressionModel.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::facilitytest {
namespace {

constexpr eFacility Bakery = eFacility::Flat_Production_Bakery;
constexpr eFacility Courier = eFacility::Flat_Production_Courier;

// The shipped bakery and courier, placed where the flats place them, with a
// one-second cake and a ten-second countdown.
class CourierFacilityTest : public FacilityTest {
protected:
    void SetUp() override {
        FacilityInfo bakery = MakeFacility(Bakery, eFacilityReward::Item, 1, 10, Static(100), 5);
        bakery.UnlocksAtPlayerLevel = bakeryUnlock;
        configs->Maps.Maps[0].Facilities.push_back(bakery);
        configs->Maps.Maps[0].Facilities.push_back(
            MakeFacility(Courier, eFacilityReward::Item, 10, 0, Static(100), 5));
        FacilityTest::SetUp();
        std::filesystem::copy(RepositoryAssets() / "Templates", run->content() / "Templates",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // A courier that never gets ready: a brain with no unit to drive.
        std::filesystem::create_directories(run->content() / "Templates" / "Test");
        // Written for each test here, though only CourierNeverReadyTest points the courier at it.
        std::ofstream(run->content() / "Templates" / "Test" / "NeverReady.json")
            << R"({"name": "NeverReady", "components": [{"type": "AiCourierNPCUnit"}]})";
        engine::Templates::ClearCache();
        engine::Object* b = Build(
            R"({"name": "Bakery", "template": "Facilities/Bakery/Bakery", "position": [-13, 0, -1]})");
        ASSERT_NE(b, nullptr);
        zone = b->transform().Find("ProcessingZone")->object().GetComponent<BakeryProcessingZone>();
        std::string courierJson =
            R"({"name": "Courier", "template": "Facilities/Courier/Courier", "position": [12.05, 0, 17.5])";
        // With no prefab name the template keeps its own courier. The object's closing brace is
        // added after this step in both cases.
        if (!prefab.empty())
            courierJson +=
                R"(, "overrides": [{"path": "", "type": "CourierFacility", "CourierPrefab": ")" +
                prefab + R"("}])";
        placed = Build(courierJson + "}");
        ASSERT_NE(placed, nullptr);
        courier = placed->GetComponent<CourierFacility>();
        ASSERT_TRUE(zone && courier);
        player = MakeUnit(eUnit::Player, {0, 0, -12});
        Step(2);
    }
    bool Shown(const std::string& path) {
        return placed->transform().Find(path)->object().activeInHierarchy();
    }
    void BakeOne() {
        Place(*player, zone->transform().position());
        const int target = FacilityOf(Bakery)->Data().ProcessingsTotal + 1;
        // Waits for the count and not for a fixed time, so a delay before the cycle starts does no
        // harm; 10 s is the limit for a one-second cake.
        for (int i = 0; i < 600 && FacilityOf(Bakery)->Data().ProcessingsTotal < target; ++i)
            Step();
        // The player leaves as soon as the count rises, before another cycle can finish.
        Place(*player, {0, 0, -12});
    }
    // Steps until the trip under way has ended, noting each state once and
    // that the saved countdown stays a plain number.
    std::vector<eCurierState> RunTrip(int maxFrames = 60 * 90) {
        std::vector<eCurierState> seen;
        // Without this flag a call made during the countdown would stop after its first step,
        // because no trip is running yet.
        bool started = false;
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            EXPECT_TRUE(std::isfinite(FacilityOf(Courier)->Data().ProcessingRequired));
            started = started || courier->IsTripRunning();
            // Repeats in a row are dropped, but a state that comes back later is noted again,
            // which is how despawned can stand at both ends of the list.
            if (seen.empty() || seen.back() != courier->CourierState())
                seen.push_back(courier->CourierState());
            // Comes after the state is noted, so the list includes the one in which the trip
            // ended.
            if (started && !courier->IsTripRunning()) break;
        }
        return seen;
    }

    // This and the prefab name are read by SetUp, so a derived fixture has to assign them in its
    // constructor.
    int bakeryUnlock = 1;
    std::string prefab;
    engine::Object* placed = nullptr;
    BakeryProcessingZone* zone = nullptr;
    CourierFacility* courier = nullptr;
    Unit* player = nullptr;
};

using S = eCurierState;

TEST_F(CourierFacilityTest, EachTemplateGivesItsUpgradeZoneItsFacility) {
    auto* upgrade = placed->transform().Find("UpgradeZone")->object().GetComponent<FacilityZone>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->FacilityZoneType(), Courier);
    EXPECT_EQ(zone->FacilityZoneType(), Bakery);
    // The upgrade zone sits beside the processing zone, so the search starts from their parent.
    auto* bakeryUpgrade = zone->transform().parent()->Find("UpgradeZone");
    ASSERT_NE(bakeryUpgrade, nullptr);
    EXPECT_EQ(bakeryUpgrade->object().GetComponent<FacilityZone>()->FacilityZoneType(), Bakery);
}

TEST_F(CourierFacilityTest, WaitsForTheFirstCakeThenComesAtOnceAndSellsIt) {
    Step(30);
    EXPECT_TRUE(Shown("CourierUIAnchor/CourierUI/WaitingHolder"));
    EXPECT_FALSE(Shown("CourierUIAnchor/CourierUI/TimerHolder"));
    EXPECT_FALSE(courier->IsTripRunning());
    BakeOne();
    Step(3);
    // The forced first trip: no countdown to wait for.
    EXPECT_TRUE(courier->IsTripRunning());
    EXPECT_TRUE(Shown("CourierUIAnchor/CourierUI/ArrivedHolder"));
    const double dollars = Dollars();
    std::vector<eCurierState> seen = RunTrip();
    // The trip is already running when the recording starts, but the courier has yet to appear,
    // hence the leading despawned.
    const std::vector<eCurierState> expected = {
        S::despawned,          S::lift,           S::corridor, S::apartment, S::table,
        S::return_to_corridor, S::return_to_lift, S::despawned};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Dollars() - dollars, 10.0);
    EXPECT_EQ(zone->ShownCakes(), 0);
    EXPECT_EQ(courier->CarriedBoxes(), 0);
    EXPECT_TRUE(Shown("CourierUIAnchor/CourierUI/TimerHolder"));
    // The forced trip skipped the countdown; from here on the ordinary ten seconds apply.
    EXPECT_EQ(FacilityOf(Courier)->Data().ProcessingRequired, 10.0f);
}

TEST_F(CourierFacilityTest, ThreeCakesGoAsThreeStackedBoxes) {
    BakeOne();
    // Two more before the courier reaches the table.
    BakeOne();
    BakeOne();
    // The courier carries no boxes once the trip is over, so the peak is kept along the way.
    int most = 0;
    // The test for 0 keeps the loop going if no trip is running yet. It ends once a box has been
    // seen and the trip is over, or after 90 s.
    for (int i = 0; i < 60 * 90 && (courier->IsTripRunning() || most == 0); ++i) {
        Step();
        most = std::max(most, courier->CarriedBoxes());
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(zone->ShownCakes(), 0);
    EXPECT_EQ(FacilityOf(Bakery)->IncomeStored(), 0.0);
}

TEST_F(CourierFacilityTest, NoCakeAtTheTableBlinksTheGhostCakesTwiceAndLeavesEmptyHanded) {
    BakeOne();
    while (courier->CourierState() != S::apartment) Step();
    glm::vec3 at;
    // The cake that called the courier is taken while it is still on its way, so it finds the
    // table empty.
    ASSERT_TRUE(zone->TryTakeCake(at));
    int frames = 0;
    int blinks = 0;
    bool high = false;
    float top = 0.0f;
    while (courier->CourierState() != S::return_to_corridor && frames < 60 * 30) {
        Step();
        const float alpha = courier->GhostAlpha();
        // Counts only the frames in which the ghosts show, so the walk to the table does not
        // lengthen the measured time; 72 such frames make 1.2 s.
        if (alpha > 0.0f) ++frames;
        top = std::max(top, alpha);
        // A blink counts when alpha rises past 0.6, and the next only after it has fallen back:
        // 0.5, 0.7, 0.8, 0.5, 0.7 gives two.
        if (alpha > 0.6f && !high) ++blinks;
        high = alpha > 0.6f;
    }
    EXPECT_EQ(blinks, 2);
    // Alpha is sampled once a frame, so the highest sample may lie slightly below the true peak.
    EXPECT_NEAR(top, CourierFacility::GHOST_ALPHA, 0.02f);
    // Four fades inside four waits of 0.31 s.
    EXPECT_NEAR(frames / 60.0, 1.2, 0.15);
    EXPECT_EQ(courier->GhostAlpha(), 0.0f);
    EXPECT_EQ(courier->CarriedBoxes(), 0);
}

TEST_F(CourierFacilityTest, TripCountsStayWithinTheFacilitysCap) {
    for (int trip = 0; trip < 3; ++trip) {
        BakeOne();
        Step(3);
        RunTrip(60 * 120);
        if (!courier->IsTripRunning()) {
            // Twelve seconds are enough for the ten-second countdown to start the next trip. The
            // cake for that trip is then baked while the courier is already under way.
            for (int i = 0; i < 60 * 12 && !courier->IsTripRunning(); ++i) Step();
        }
    }
    EXPECT_GE(FacilityOf(Courier)->Data().ProcessingsTotal, 3);
    // The cap is the number of plates in the bakery.
    EXPECT_LE(FacilityOf(Courier)->IncomeProps(), zone->SlotsCount());
}

class CourierNeverReadyTest : public CourierFacilityTest {
protected:
    CourierNeverReadyTest() { prefab = "Test/NeverReady"; }
};

TEST_F(CourierNeverReadyTest, ACourierThatNeverGetsReadyIsWaitedForABoundedTimeAndTheTripSkipped) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
        // Other levels are dropped, so the later count of one covers warnings alone.
        if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    BakeOne();
    Step(3);
    ASSERT_TRUE(courier->IsTripRunning());
    int frames = 0;
    // The 30 s limit turns an endless wait into a failed check instead of a hung test.
    while (courier->IsTripRunning() && frames < 60 * 30) {
        Step();
        ++frames;
    }
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(courier->IsTripRunning());
    EXPECT_NEAR(frames / 60.0, 1.0 + CourierFacility::READY_WAIT, 0.3);
    EXPECT_EQ(courier->CourierState(), S::despawned);
    EXPECT_TRUE(Shown("CourierUIAnchor/CourierUI/TimerHolder"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("courier"), std::string::npos);
    // No courier reached the table, so the cake is still on its plate.
    EXPECT_EQ(zone->ShownCakes(), 1);
}

class CourierLockedTest : public CourierFacilityTest {
protected:
    // One level above the fixture's usual 1, so the bakery starts out locked.
    CourierLockedTest() { bakeryUnlock = 2; }
};

TEST_F(CourierLockedTest, BelowTheBakerysLevelTheUiIsHiddenAndShowsWithinASecondOfReachingIt) {
    // Bake past the lock by priming the count: the zone itself is locked.
    FacilityOf(Bakery)->SetCustomProduction(1, 1, 1);
    // A full second with a cake in stock: the stock alone neither shows the UI nor starts a trip.
    Step(60);
    EXPECT_FALSE(Shown("CourierUIAnchor/CourierUI"));
    EXPECT_FALSE(courier->IsTripRunning());
    Get<ProgressionModel>()->AddXp(100);
    ASSERT_EQ(Get<ProgressionModel>()->CurrentLevel(), 2);
    // Two frames more than a second, so a check made once a second has had its turn wherever in
    // its interval the level rose.
    Step(62);
    EXPECT_TRUE(Shown("CourierUIAnchor/CourierUI"));
}

}  // namespace
}  // namespace game::facilitytest
