/*
 * Exercises the facility model over the life of its records: created from the configuration,
 * advanced by processing ticks, emptied by collecting, raised by upgrades, saved and loaded again.
 * The tests write straight into the shared FacilityData to set up a state, call the model, and
 * read the record, wallet, events or stored text. Changes to the configuration are followed by a
 * Restart so that the models start from them. Saves are delayed, so a test runs about a second of
 * frames before it reads the store.
 */
#include "game/model/MapsModel.h"

#include "game/model/MapsModelSave.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/PlayerParametersModelSave.h"
#include "game/model/StorageModel.h"
#include "support/GameTestWorld.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

using namespace game;
using namespace game::testing;

namespace {

class MapsModelTest : public ::testing::Test {
protected:
    // Asks run at each call and keeps no pointer, so it also gives the current model after a
    // Restart.
    std::shared_ptr<MapsModel> Maps() { return run.Get<MapsModel>(); }
    std::shared_ptr<FacilityData> Area() {
        return Maps()->GetFacilityData(eFacility::Homeless_Production_BeggarArea);
    }
    nlohmann::json StoredMaps() { return nlohmann::json::parse(run.Stored(MapsModelSave::Key)); }
    double Dollars() { return run.Get<StorageModel>()->Count(eStorageItem::Dollars); }
    // Runs frames until the facility finishes a cycle; the frame count it took.
    int TickUntilFinished(eFacility facility, int limit = 10000) {
        for (int frame = 1; frame <= limit; ++frame) {
            // The step comes first because a tick adds the time of the current frame. If the limit
            // runs out the result is -1, which is why callers check for more than 0.
            run.Step();
            if (Maps()->TickFacilityProcessing(facility)) return frame;
        }
        return -1;
    }
    // Moves on to the next map with its records, as the next-map sequence does.
    void MoveToNextMap() {
        // The first call changes only the current map and the second replaces the records. Some
        // tests make only the first call to study the state in between.
        Maps()->SetNextMapAsActive();
        Maps()->UpdateCurrentMapDataToNext();
    }

    GameTestWorld run;
};

}  // namespace

TEST_F(MapsModelTest, FirstLaunchStartsOnTheDefaultMapWithLevelOneRecords) {
    EXPECT_EQ(Maps()->CurrentMap(), eMap::Beggar);
    EXPECT_EQ(Maps()->LoadedMap(), eMap::Undefined);
    ASSERT_EQ(Maps()->ActiveFacilities().size(), 2u);
    const FacilityData& area = *Area();
    EXPECT_EQ(area.FacilityLevel, 1);
    // The price of level 2 by the area's formula of 10 times the level squared.
    EXPECT_EQ(area.UpgradeRequired, 40.0);
    EXPECT_EQ(area.ProcessingRequired, 3.0f);
    // -1 means that the number of props has no cap.
    EXPECT_EQ(area.CapPropsCount, -1);
    run.Step(60);
    // Compares the full text, so key order, number format and the spelling "LoadedeMaps" are part
    // of the save format. The props cap is absent because it is not saved.
    EXPECT_EQ(
        run.Stored(MapsModelSave::Key),
        R"({"CurrentMap":1,"LoadedeMaps":[],"Facilities":[)"
        R"({"Type":100,"FacilityLevel":1,"UpgradeProgress":0.0,"UpgradeRequired":40.0,"ProcessingsTotal":0,)"
        R"("ProcessingProgress":0.0,"ProcessingRequired":3.0,"IncomeStored":0.0,"IncomePropsCount":0},)"
        R"({"Type":101,"FacilityLevel":1,"UpgradeProgress":0.0,"UpgradeRequired":50.0,"ProcessingsTotal":0,)"
        R"("ProcessingProgress":0.0,"ProcessingRequired":2.0,"IncomeStored":0.0,"IncomePropsCount":0}],)"
        R"("FreshSave":false})");
}

TEST_F(MapsModelTest, SavedFacilitiesComeBackWithoutTheirCap) {
    // Does not limit the single prop of this cycle; it is set only to show that it is gone after
    // the restart.
    Area()->CapPropsCount = 4;
    ASSERT_GT(TickUntilFinished(eFacility::Homeless_Production_BeggarArea), 0);
    run.Step(60);
    run.Restart();
    EXPECT_EQ(Area()->ProcessingsTotal, 1);
    EXPECT_EQ(Area()->IncomeStored, 10.0);
    EXPECT_EQ(Area()->CapPropsCount, -1);
}

TEST_F(MapsModelTest, IncomeOfAFacilityThatNeverFinishedACycleIsClearedOnLoad) {
    // A record that claims 30 dollars without one finished cycle. The load clears the income but
    // keeps level 2.
    run.store->SetString(
        MapsModelSave::Key,
        R"({"CurrentMap":1,"Facilities":[{"Type":100,"FacilityLevel":2,"IncomeStored":30.0,)"
        R"("IncomePropsCount":3,"ProcessingsTotal":0}]})");
    run.store->CommitFrame();
    run.Restart();
    EXPECT_EQ(Area()->FacilityLevel, 2);
    EXPECT_EQ(Area()->IncomeStored, 0.0);
    EXPECT_EQ(Area()->IncomePropsCount, 0);
    // The saved list has no entry for this facility, so the load has to add a fresh record.
    EXPECT_NE(Maps()->GetFacilityData(eFacility::Homeless_LivingPlace), nullptr);
}

TEST_F(MapsModelTest, CycleFinishesWhenProgressReachesRequiredExactly) {
    // 0.5 and the two steps of 0.25 are exact in binary, so the progress meets the limit without
    // rounding and the test shows that equal is enough.
    Area()->ProcessingRequired = 0.5f;
    run.world.Step(0.25);
    EXPECT_FALSE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    run.world.Step(0.25);
    EXPECT_TRUE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    EXPECT_EQ(Area()->ProcessingProgress, 0.0f);
    // The shortened cycle holds only once; finishing sets the length from the configuration again.
    EXPECT_EQ(Area()->ProcessingRequired, 3.0f);
    EXPECT_EQ(Area()->ProcessingsTotal, 1);
}

TEST_F(MapsModelTest, CycleCountsUnscaledTimeAndCarriesNoLeftover) {
    // With the scale at 0 scaled time stands still, so only unscaled time can finish the cycle.
    // The two steps add up to 4 s against 3 s required, and the extra second is dropped.
    engine::Time::SetTimeScale(0);
    run.world.Step(2.0);
    EXPECT_FALSE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    run.world.Step(2.0);
    EXPECT_TRUE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    EXPECT_EQ(Area()->ProcessingProgress, 0.0f);
    // The scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(MapsModelTest, MoneyCycleCreditsIncomeRaisesTheEventThenSaves) {
    std::vector<eFacility> finished;
    Maps()->OnFacilityProcessingFinished.Add(
        this, [&](FacilityProcessingArgs a) { finished.push_back(a.Type); });
    const int frames = TickUntilFinished(eFacility::Homeless_Production_BeggarArea);
    // 3 s at 60 frames per second are 180 frames; one more is allowed because the summed float
    // steps may end just below 3.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 181);
    EXPECT_EQ(finished, std::vector<eFacility>{eFacility::Homeless_Production_BeggarArea});
    EXPECT_EQ(Area()->IncomeStored, 10.0);
    EXPECT_EQ(Area()->IncomePropsCount, 1);
    EXPECT_TRUE(Maps()->HasPendingSave());
}

// The increment grows by one as the count passes 1, 3 and 6, the triangular numbers, up to
// BucksPerIncome. With 2 props the next cycle adds 2, with 3 it adds 3, and from there it stays at
// 3.
TEST_F(MapsModelTest, PropsIncrementFollowsTriangularSteps) {
    const std::vector<std::pair<int, int>> cases{{0, 1}, {1, 2}, {2, 2},  {3, 3},
                                                 {5, 3}, {6, 3}, {100, 3}};
    for (auto [current, expected] : cases) {
        EXPECT_EQ(Maps()->GetPropsIncrementCount(current), expected) << "current " << current;
    }
}

TEST_F(MapsModelTest, PropsIncrementWithOtherBucksPerIncome) {
    struct Case {
        int bucks, current, expected;
    };
    // BucksPerIncome is the upper limit, even at zero or below. With 4, a count of 5 still adds 3
    // and a count of 6 adds 4.
    for (Case c : {Case{0, 0, 0}, Case{-2, 5, -2}, Case{1, 0, 1}, Case{1, 7, 1}, Case{4, 5, 3},
                   Case{4, 6, 4}}) {
        run.configs->Facilities.BucksPerIncome = c.bucks;
        run.Restart();
        EXPECT_EQ(Maps()->GetPropsIncrementCount(c.current), c.expected)
            << c.bucks << " bucks, " << c.current;
    }
}

TEST_F(MapsModelTest, PropsCapLimitsTheCount) {
    Area()->CapPropsCount = 4;
    // From 3 props the normal step would be 3 more, so without the cap the count would be 6.
    Area()->IncomePropsCount = 3;
    Area()->ProcessingsTotal = 1;
    ASSERT_GT(TickUntilFinished(eFacility::Homeless_Production_BeggarArea), 0);
    EXPECT_EQ(Area()->IncomePropsCount, 4);
}

TEST_F(MapsModelTest, PlayerParamCycleRefillsTheNeedAndCountsIt) {
    auto needs = run.Get<PlayerParametersModel>();
    auto& save = *run.Get<LocalStorageService>()->Get<PlayerParametersModelSave>();
    // Low enough that the refill to 60 is clearly a change.
    save.PlayerHappiness = 5;
    int resets = 0;
    // The comparison adds 1 for Happiness and 0 for other parameters, so the reset of another need
    // would not be counted.
    needs->OnParamReset.Add(this, [&](ePlayerParam p) { resets += p == ePlayerParam::Happiness; });
    ASSERT_GT(TickUntilFinished(eFacility::Homeless_LivingPlace), 0);
    EXPECT_EQ(save.PlayerHappiness, 60.0f);
    EXPECT_EQ(save.PlayerHappinessRestoreCnt, 1);
    EXPECT_EQ(resets, 1);
    const FacilityData& living = *Maps()->GetFacilityData(eFacility::Homeless_LivingPlace);
    EXPECT_EQ(living.IncomeStored, 1.0);
    EXPECT_EQ(living.IncomePropsCount, 1);
}

// This kind of facility pays straight into the wallet when the cycle ends, so its own stack and
// props stay at zero and there is nothing to collect.
TEST_F(MapsModelTest, InstantMoneyGoesToTheWalletWithTheMapMultiplier) {
    MoveToNextMap();
    ASSERT_GT(TickUntilFinished(eFacility::Flat_Production_Courier), 0);
    EXPECT_EQ(Dollars(), 30.0);
    const FacilityData& courier = *Maps()->GetFacilityData(eFacility::Flat_Production_Courier);
    EXPECT_EQ(courier.IncomeStored, 0.0);
    EXPECT_EQ(courier.IncomePropsCount, 0);
}

TEST_F(MapsModelTest, ItemCycleStoresOneItem) {
    MoveToNextMap();
    // An item facility stores a count of items, not dollars; the money comes when they are
    // collected.
    ASSERT_GT(TickUntilFinished(eFacility::Flat_Production_Bakery), 0);
    const FacilityData& bakery = *Maps()->GetFacilityData(eFacility::Flat_Production_Bakery);
    EXPECT_EQ(bakery.IncomeStored, 1.0);
    EXPECT_EQ(bakery.IncomePropsCount, 1);
}

TEST_F(MapsModelTest, GarageAddsSixToTwelveProps) {
    MoveToNextMap();
    // Two moves lead from Beggar over Flats to Mansion, the map that has the garage.
    MoveToNextMap();
    ASSERT_EQ(Maps()->CurrentMap(), eMap::Mansion);
    // A fixed seed makes the 200 draws repeatable, so the check for both ends of the range cannot
    // fail by chance.
    engine::Random::Seed(7);
    auto garage = Maps()->GetFacilityData(eFacility::Mansion_Idle_Garage);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Emptied in each round, so that the count afterwards is what one cycle added.
        garage->IncomePropsCount = 0;
        // A full progress ends the cycle on the next tick without stepping the world.
        garage->ProcessingProgress = garage->ProcessingRequired;
        ASSERT_TRUE(Maps()->TickFacilityProcessing(eFacility::Mansion_Idle_Garage));
        seen.insert(garage->IncomePropsCount);
    }
    // The set is sorted, so its first and last elements are the smallest and largest amounts
    // drawn.
    EXPECT_EQ(*seen.begin(), 6);
    EXPECT_EQ(*seen.rbegin(), 12);
}

TEST_F(MapsModelTest, FacilityMissingFromTheCurrentMapKeepsItsProgress) {
    // The area's record stays while the current map no longer lists it. Its time runs on, 2.99 +
    // 0.017 = 3.007, but the cycle does not finish and nothing is credited.
    Maps()->SetNextMapAsActive();
    Area()->ProcessingProgress = 2.99f;
    run.Step();
    EXPECT_FALSE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    EXPECT_GT(Area()->ProcessingProgress, 3.0f);
    EXPECT_EQ(Area()->ProcessingsTotal, 0);
}

// A collection of some props out of a total, with the dollars stored before, taken and left.
struct CollectCase {
    const char* name;
    int total, collect;
    double stored, taken, left;
    int propsLeft;
};

class MapsModelCollectTest : public MapsModelTest,
                             public ::testing::WithParamInterface<CollectCase> {};

// The payout is the stored sum times the collected share, rounded down. Two of five props from 101
// dollars are 40.4, so 40 are paid and 61 stay.
TEST_P(MapsModelCollectTest, CollectTakesFloorOfShare) {
    const CollectCase c = GetParam();
    Area()->IncomeStored = c.stored;
    Area()->IncomePropsCount = c.total;
    Maps()->CollectFromFacility(eFacility::Homeless_Production_BeggarArea, c.total, c.collect);
    EXPECT_EQ(Dollars(), c.taken);
    EXPECT_EQ(Area()->IncomeStored, c.left);
    EXPECT_EQ(Area()->IncomePropsCount, c.propsLeft);
}

// Asking for more props than there are counts as taking the lot. One of three props from 2 dollars
// is worth 0.67 and pays nothing, yet the prop is gone and the 2 dollars stay. With no props the
// whole sum is paid, so there is no division by zero.
INSTANTIATE_TEST_SUITE_P(Shares, MapsModelCollectTest,
                         ::testing::Values(CollectCase{"TwoOfFive", 5, 2, 101, 40, 61, 3},
                                           CollectCase{"AllFive", 5, 5, 101, 101, 0, 0},
                                           CollectCase{"SevenOfFive", 5, 7, 101, 101, 0, 0},
                                           CollectCase{"ShareUnderADollar", 3, 1, 2, 0, 2, 2},
                                           CollectCase{"NoProps", 0, 0, 9, 9, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapsModelTest, CollectScalesByTheHappinessModifierAndSaves) {
    // The curve's one key sets the modifier to 0.5, which turns the 15 dollars into 7.5.
    run.configs->PlayerParameters.PlayerHappinessAffect = engine::Curve({{0, 0.5f, 0, 0}});
    run.Restart();
    Area()->IncomeStored = 15;
    Maps()->CollectFromFacility(eFacility::Homeless_Production_BeggarArea, 1, 1);
    EXPECT_EQ(Dollars(), 8.0);  // 7.5 rounds to the even 8
    EXPECT_TRUE(Maps()->HasPendingSave());
}

TEST_F(MapsModelTest, CollectItemsPaysIncomePerItemWithoutMultiplier) {
    MoveToNextMap();
    auto bakery = Maps()->GetFacilityData(eFacility::Flat_Production_Bakery);
    bakery->IncomeStored = 3;
    // Two items at 15 dollars each pay 30. The test never sets IncomePropsCount, so the 1 left
    // over comes from the collection itself, 3 - 2.
    Maps()->CollectItemFromFacility(eFacility::Flat_Production_Bakery, 3, 2);
    EXPECT_EQ(bakery->IncomeStored, 1.0);
    EXPECT_EQ(bakery->IncomePropsCount, 1);
    EXPECT_EQ(Dollars(), 30.0);
}

TEST_F(MapsModelTest, CollectItemsNeverTakesMoreThanIsStored) {
    MoveToNextMap();
    auto bakery = Maps()->GetFacilityData(eFacility::Flat_Production_Bakery);
    bakery->IncomeStored = 1;
    // Two are asked for but one is stored, so one is paid. The next call finds nothing, pays
    // nothing and does not push the stock below zero.
    Maps()->CollectItemFromFacility(eFacility::Flat_Production_Bakery, 1, 2);
    EXPECT_EQ(bakery->IncomeStored, 0.0);
    EXPECT_EQ(bakery->IncomePropsCount, 0);
    EXPECT_EQ(Dollars(), 15.0);
    Maps()->CollectItemFromFacility(eFacility::Flat_Production_Bakery, 0, 1);
    EXPECT_EQ(bakery->IncomeStored, 0.0);
    EXPECT_EQ(Dollars(), 15.0);
}

TEST_F(MapsModelTest, ItemCyclesStayWithinTheCap) {
    MoveToNextMap();
    // Sets the cap through the facility view, and the model's ticks must then obey it.
    Maps()->GetFacility(eFacility::Flat_Production_Bakery)->SetPropsCap(2);
    auto bakery = Maps()->GetFacilityData(eFacility::Flat_Production_Bakery);
    for (int i = 0; i < 5; ++i) {
        // Makes the next tick finish at once. It is set again in each round because finishing a
        // cycle restores the configured length.
        bakery->ProcessingRequired = 0;
        ASSERT_TRUE(Maps()->TickFacilityProcessing(eFacility::Flat_Production_Bakery));
    }
    // Cycles above the cap still count as finished, but the stored items stop together with the
    // props.
    EXPECT_EQ(bakery->ProcessingsTotal, 5);
    EXPECT_EQ(bakery->IncomePropsCount, 2);
    EXPECT_EQ(bakery->IncomeStored, 2.0);
}

TEST_F(MapsModelTest, UpgradeCompletesWhenLessThanOneIsLeft) {
    auto area = Area();
    area->UpgradeRequired = 100;
    area->UpgradeProgress = 99;
    std::vector<std::string> events;
    Maps()->OnFacilityUpgradeProgress.Add(this, [&](eFacility) { events.push_back("progress"); });
    Maps()->OnFacilityUpgradeFinished.Add(
        this, [&](FacilityUpgradeArgs) { events.push_back("finished"); });
    // 99 + 1.25 passes 100 by 0.25. The surplus is not carried over: progress starts again at 0.
    EXPECT_TRUE(Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 0.5 + 0.75));
    EXPECT_EQ(area->FacilityLevel, 2);
    EXPECT_EQ(area->UpgradeProgress, 0.0);
    // At level 2 the next price is that of level 3, 10 * 3 * 3 = 90.
    EXPECT_EQ(area->UpgradeRequired, 90.0);
    // Listeners hear of the payment before they hear of the new level.
    EXPECT_EQ(events, (std::vector<std::string>{"progress", "finished"}));
    const auto& written = run.sink->Written();
    ASSERT_EQ(written.size(), 1u);
    // The event carries the new level, 2. Its time is 0.0 because no frame has run.
    EXPECT_EQ(
        written[0],
        R"({"event":"progress","params":{"level":"2","name":"Homeless_Production_BeggarArea","time":"0.0"}})");
}

// 99.5 of 100 is enough: an upgrade is done once less than one dollar is missing, so a fraction
// cannot hold it up.
TEST_F(MapsModelTest, UpgradeWithHalfLeftCompletes) {
    Area()->UpgradeRequired = 100;
    Area()->UpgradeProgress = 99;
    EXPECT_TRUE(Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 0.5));
}

TEST_F(MapsModelTest, PaymentThatDoesNotFinishALevelIsSavedAfterASecond) {
    // Lets the first save go out, so that the pending save checked below belongs to the payment.
    run.Step(61);
    Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 15);
    EXPECT_TRUE(Maps()->HasPendingSave());
    run.Step(60);
    EXPECT_EQ(StoredMaps()["Facilities"][0]["UpgradeProgress"], 15.0);
}

TEST_F(MapsModelTest, LevelUpAfterTheNextMapBecameCurrentUsesTheFacilitysOwnPrice) {
    Maps()->SetNextMapAsActive();
    ASSERT_EQ(Maps()->CurrentMap(), eMap::Flats);
    // 40 pays for the level exactly. The new price of 90 comes from the area's own map, although
    // Flats, which does not list the area, is current.
    EXPECT_TRUE(Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 40));
    EXPECT_EQ(Area()->FacilityLevel, 2);
    EXPECT_EQ(Area()->UpgradeRequired, 90.0);
}

// The view holds no copies: what is written to Area() shows in the view at once, and
// SetCustomProduction writes back into the same record.
TEST_F(MapsModelTest, FacilityViewReadsTheSharedRecord) {
    auto area = Maps()->GetFacility(eFacility::Homeless_Production_BeggarArea);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->ActiveManager());
    Area()->FacilityLevel = 2;
    // The manager comes with level 3, so at level 2 the next upgrade is the one that brings it.
    EXPECT_TRUE(area->IsNextUpgradeManager());
    Area()->FacilityLevel = 3;
    EXPECT_TRUE(area->ActiveManager());
    EXPECT_FALSE(area->IsMaxLevel());
    Area()->FacilityLevel = 5;
    EXPECT_TRUE(area->IsMaxLevel());
    // Level 5 is the last, yet the price is still worked out for level 6: 10 * 6 * 6 = 360.
    EXPECT_EQ(area->UpgradePrice(), 360.0);
    EXPECT_EQ(area->XpReward(), 25.0);
    area->SetCustomProduction(2.0f, 4, 17.0);
    EXPECT_EQ(Area()->ProcessingRequired, 2.0f);
    EXPECT_EQ(Area()->IncomePropsCount, 4);
    EXPECT_EQ(area->IncomeStored(), 17.0);
    Area()->ProcessingProgress = 0.5f;
    // Progress is a fraction of the cycle, 0.5 of 2 s = 0.25, while ProcessingLeft is in seconds.
    EXPECT_FLOAT_EQ(area->ProcessingProgress(), 0.25f);
    EXPECT_FLOAT_EQ(area->ProcessingLeft(), 1.5f);
}

TEST_F(MapsModelTest, OperationsOnAFacilityWithoutARecordDoNothing) {
    // The save from the first launch has to be out of the way, or HasPendingSave would be true
    // without any of the calls below.
    run.Step(60);
    EXPECT_FALSE(Maps()->TickFacilityProcessing(eFacility::Mansion_Idle_Vault));
    EXPECT_FALSE(Maps()->TickFacilityUpgrade(eFacility::Mansion_Idle_Vault, 100));
    Maps()->CollectFromFacility(eFacility::Mansion_Idle_Vault, 1, 1);
    Maps()->CollectItemFromFacility(eFacility::Mansion_Idle_Vault, 1, 1);
    EXPECT_FALSE(Maps()->HasPendingSave());
    EXPECT_EQ(Maps()->GetFacility(eFacility::Mansion_Idle_Vault), nullptr);
}

TEST_F(MapsModelTest, LoadingAMapTheFirstTimeIsSavedAndReported) {
    run.Step(60);
    Maps()->SetLoadedMap(eMap::Beggar);
    EXPECT_EQ(Maps()->LoadedMap(), eMap::Beggar);
    EXPECT_TRUE(Maps()->HasPendingSave());
    ASSERT_EQ(run.sink->Written().size(), 1u);
    // The 60 frames before the call show up as the time of 1.0.
    EXPECT_EQ(
        run.sink->Written()[0],
        R"({"event":"progress","params":{"level":"1","name":"map_Beggar_loaded","time":"1.0"}})");
    run.Step(60);
    // Loading the same map again causes neither a save nor a second event.
    Maps()->SetLoadedMap(eMap::Beggar);
    EXPECT_FALSE(Maps()->HasPendingSave());
    EXPECT_EQ(run.sink->Written().size(), 1u);
}

TEST_F(MapsModelTest, NextMapFollowsConfigurationOrderAndStopsAtTheLast) {
    Maps()->SetNextMapAsActive();
    EXPECT_EQ(Maps()->CurrentMap(), eMap::Flats);
    // The current map has moved on, but the records are still those of the old map until
    // UpdateCurrentMapDataToNext runs.
    EXPECT_EQ(Maps()->ActiveFacilities().front()->Type(),
              eFacility::Homeless_Production_BeggarArea);
    Maps()->SetNextMapAsActive();
    EXPECT_EQ(Maps()->CurrentMap(), eMap::Mansion);
    Maps()->SetNextMapAsActive();
    // On the last configured map the call changes nothing, so it may be repeated.
    EXPECT_EQ(Maps()->CurrentMap(), eMap::Mansion);
}

TEST_F(MapsModelTest, MovingToTheNextMapReplacesEveryFacilityRecord) {
    auto oldArea = Maps()->GetFacility(eFacility::Homeless_Production_BeggarArea);
    MoveToNextMap();
    EXPECT_EQ(Maps()->GetFacilityData(eFacility::Homeless_Production_BeggarArea), nullptr);
    ASSERT_EQ(Maps()->ActiveFacilities().size(), 3u);
    EXPECT_EQ(Maps()->ActiveFacilities()[0]->Type(), eFacility::Flat_Production_Bakery);
    EXPECT_EQ(Maps()->GetFacilityData(eFacility::Flat_Production_Courier)->UpgradeRequired, 90.0);
    // The view taken before the move can still be read, though the model no longer has the record.
    EXPECT_EQ(oldArea->Level(), 1);
}

TEST_F(MapsModelTest, SceneForMap) {
    // Before a map is chosen the first map's scene is used.
    EXPECT_EQ(MapsModel::GetSceneForMap(eMap::Undefined), Scenes::Additive::MAP_Homeless);
    EXPECT_EQ(MapsModel::GetSceneForMap(eMap::Beggar), Scenes::Additive::MAP_Homeless);
    EXPECT_EQ(MapsModel::GetSceneForMap(eMap::Flats), Scenes::Additive::MAP_Flats);
    EXPECT_EQ(MapsModel::GetSceneForMap(eMap::Mansion), Scenes::Additive::MAP_Mansion);
}

TEST_F(MapsModelTest, MapQuestionsReadTheConfiguration) {
    EXPECT_EQ(Maps()->GetRequiredLevelForNextMap(), 3);
    EXPECT_EQ(Maps()->GetPlayerPositionForMap(eMap::Beggar, false), glm::vec3(1, 0, 2));
    // The flag picks a second position configured for the same map.
    EXPECT_EQ(Maps()->GetPlayerPositionForMap(eMap::Beggar, true), glm::vec3(3, 0, 4));
    EXPECT_EQ(Maps()->GetMapFirstLaunchParams(eMap::Flats),
              std::make_pair(glm::vec3(5, 0, 5), 40.0f));
    EXPECT_TRUE(Maps()->GetPlayerParamsForMap(eMap::Undefined).empty());
    EXPECT_EQ(Maps()->GetPlayerParamsForMap(eMap::Mansion),
              std::vector<ePlayerParam>{ePlayerParam::Hunger});
    EXPECT_EQ(Maps()->GetXpFormulaForCurrentMap().GetValue(1), 100.0);
    EXPECT_NE(Maps()->GetFacilityInfo(eMap::Flats, eFacility::Flat_Production_Bakery), nullptr);
    // The lookup needs the right map as well: the bakery is configured for Flats and is not found
    // under Beggar.
    EXPECT_EQ(Maps()->GetFacilityInfo(eMap::Beggar, eFacility::Flat_Production_Bakery), nullptr);
}

TEST_F(MapsModelTest, UnknownSavedMapFallsBackToTheDefault) {
    // 9 is no configured map. The saved facility list is dropped with it, and the default map gets
    // its own two records.
    run.store->SetString(MapsModelSave::Key, R"({"CurrentMap":9,"Facilities":[{"Type":300}]})");
    run.store->CommitFrame();
    run.Restart();
    EXPECT_EQ(Maps()->CurrentMap(), eMap::Beggar);
    EXPECT_EQ(Maps()->ActiveFacilities().size(), 2u);
    EXPECT_EQ(Maps()->GetFacilityData(eFacility::Mansion_Production_Building_1), nullptr);
}

// The level to start from, the length of the next cycle, the income before the map multiplier, and
// the price after one more level.
struct FormulaCase {
    int level;
    float nextCycle;
    double income, nextPrice;
};

class MapsModelFormulaTest : public MapsModelTest,
                             public ::testing::WithParamInterface<FormulaCase> {
protected:
    void SetUp() override {
        // The formulas and the multiplier of 1.25 are written into the configuration first, and
        // the Restart then builds the model from them.
        MapInfo& beggar = run.configs->Maps.Maps[0];
        beggar.MapBalanceMultiplier = 1.25;
        FacilityInfo& area = beggar.Facilities[0];
        area.SetProcessingFormula(
            {BalanceFormula(eFormulaType::KoefSqMultiply_PlusBonus, 1, 0.5, 1)});
        area.SetIncomeFormula(
            {BalanceFormula(eFormulaType::KoefSqMultiply_PlusBonus, 1, 2.5, 0.5)});
        run.Restart();
    }
};

TEST_P(MapsModelFormulaTest, FacilityAtALevelUsesThatLevelsRoundedValues) {
    const FormulaCase c = GetParam();
    auto area = Area();
    area->FacilityLevel = c.level;
    area->ProcessingProgress = area->ProcessingRequired;
    ASSERT_TRUE(Maps()->TickFacilityProcessing(eFacility::Homeless_Production_BeggarArea));
    EXPECT_EQ(area->ProcessingRequired, c.nextCycle);
    // Rounding comes before the multiplier. At level 2 the income is 2.5 * 4 + 0.5 = 10.5, rounded
    // to 10, and 10 * 1.25 = 12.5 is stored with its fraction.
    EXPECT_EQ(area->IncomeStored, c.income * 1.25);
    area->UpgradeProgress = 0;
    // A price of 1 lets a single payment of 1 reach the next level.
    area->UpgradeRequired = 1;
    ASSERT_TRUE(Maps()->TickFacilityUpgrade(eFacility::Homeless_Production_BeggarArea, 1));
    // After the upgrade the price is for the level after the new one: from 2 to 3, the next is 10
    // * 4 * 4 = 160.
    EXPECT_EQ(area->UpgradeRequired, c.nextPrice);
}

// Processing 0.5 L^2 + 1, income 2.5 L^2 + 0.5, upgrade 10 L^2; halves round to even.
INSTANTIATE_TEST_SUITE_P(Levels, MapsModelFormulaTest,
                         ::testing::Values(FormulaCase{1, 2.0f, 3, 90},
                                           FormulaCase{2, 3.0f, 10, 160},
                                           FormulaCase{3, 6.0f, 23, 250}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// A new record takes its cycle from level 1 but its price from level 2, the level being bought.
// Using one level for both would give a price of 10 or a cycle of 4 s.
TEST_F(MapsModelTest, NewRecordNeedsTheLevelTwoPriceAndTheLevelOneCycle) {
    MapInfo& beggar = run.configs->Maps.Maps[0];
    beggar.Facilities[0].SetProcessingFormula(
        {BalanceFormula(eFormulaType::KoefSqMultiply_PlusBonus, 1, 0.5, 2)});
    run.Restart();
    EXPECT_EQ(Area()->ProcessingRequired, 2.0f);  // 2.5 to even
    EXPECT_EQ(Area()->UpgradeRequired, 40.0);
}
