/*
 * Plays the first street tutorial from the move hint to the first facility upgrade and checks
 * which steps complete and which footstep trails are visible. StartStreet sets up map, player and
 * markers and then asks the tutorial model to check its steps. Processing, collecting and
 * upgrading are then driven directly on the maps model, with Step giving the tutorial time to
 * react. Later tests start with money or an upgrade already in hand, or restart the game in the
 * middle of the first cycle.
 */
#include "game/tutorial/TutorialTestWorld.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/StorageModel.h"
#include "game/tutorial/FootstepsPath.h"
#include "game/tutorial/S1_MoveAroundStep.h"
#include "game/tutorial/S1_StartCollectMoney.h"
#include "game/tutorial/S1_StartProcessingStep.h"
#include "game/tutorial/S1_UpgradeFacilityStep.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

constexpr eFacility AREA = eFacility::Homeless_Production_BeggarArea;

// The street of the test balance: the beggar area takes 3 s a cycle, earns 10
// and its first upgrade costs 40; the player spawns at (1, 0, 2).
class FirstMapStepsTest : public ::testing::Test {
protected:
    void SetUp() override { StartStreet(); }

    // Map, player and markers must exist before CheckTutorials, since the steps it starts need
    // them for their trails. The restart test calls this a second time.
    void StartStreet() {
        game.Get<MapsModel>()->SetLoadedMap(eMap::Beggar);
        player = game.SpawnPlayer({1, 0, 2});
        processing = game.SpawnMarker(eTutorialMarkers::beggar_processing, {6, 0, 2});
        collect = game.SpawnMarker(eTutorialMarkers::beggar_collect, {6, 0, 5});
        upgrade = game.SpawnMarker(eTutorialMarkers::beggar_upgrade, {3, 0, 7});
        game.Step();
        Tutorial()->CheckTutorials();
    }

    std::shared_ptr<TutorialModel> Tutorial() { return game.Tutorial(); }
    std::shared_ptr<Facility> Area() { return game.Get<MapsModel>()->GetFacility(AREA); }
    double Dollars() { return game.Get<StorageModel>()->Count(eStorageItem::Dollars); }

    template <class T>
    std::shared_ptr<T> Running() {
        // Steps are matched by their dynamic type, and the answer is null when none is running,
        // which is how the tests show that a step is gone.
        for (const auto& step : Tutorial()->RunningSteps()) {
            if (auto found = std::dynamic_pointer_cast<T>(step)) return found;
        }
        return nullptr;
    }
    // Trails that lead to the marker.
    int TrailsTo(TutorialMarker* marker) {
        int count = 0;
        for (FootstepsPath* path : game.world.FindAll<FootstepsPath>()) {
            // A trail's points are relative to its own transform, so its position is added before
            // the comparison. The end lies 0.35 above the marker, and the small tolerance absorbs
            // rounding. Trails that are destroyed or not ready are not counted.
            if (path->IsReady() && !path->object().IsDestroyed() && path->Points().size() > 0 &&
                glm::distance(path->Points().back() + path->transform().position(),
                              marker->transform().position() + glm::vec3(0, 0.35f, 0)) < 1e-3f)
                ++count;
        }
        return count;
    }
    // What the processing zone does while the player stands in it.
    int ProcessUntilACycleEnds() {
        // Returns the number of frames stepped until a tick reports a finished cycle.
        return game.StepUntil([&] { return game.Get<MapsModel>()->TickFacilityProcessing(AREA); });
    }
    void CollectAll() {
        const int32_t props = Area()->IncomeProps();
        game.Get<MapsModel>()->CollectFromFacility(AREA, props, props);
    }

    TutorialTestWorld game;
    TestUnit* player = nullptr;
    TutorialMarker* processing = nullptr;
    TutorialMarker* collect = nullptr;
    TutorialMarker* upgrade = nullptr;
};

}  // namespace

TEST_F(FirstMapStepsTest, HintAndProcessingTrailShowTogetherAndHalfAUnitRemovesTheHint) {
    EXPECT_EQ(game.overlay->Spawned, std::vector<std::string>{"Tutorial/Tutorial_MoveAroundView"});
    auto move = Running<S1_MoveAroundStep>();
    ASSERT_NE(move, nullptr);
    auto hint = move->Hint();
    game.Step();
    EXPECT_TRUE(hint.IsAlive());
    EXPECT_EQ(TrailsTo(processing), 1);

    // Both axes move by 0.3, a straight distance of about 0.42, so the hint stays. The next
    // position is exactly 0.5 from the spawn point, and that is enough. Distance is taken from the
    // start: the path walked, 0.42 + 0.36, is already longer.
    player->transform().SetPosition({1.3f, 0, 2.3f});
    game.Step(5);
    EXPECT_TRUE(hint.IsAlive());
    EXPECT_FALSE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_move_player_around));
    player->transform().SetPosition({1.5f, 0, 2.0f});
    game.Step(2);
    EXPECT_FALSE(hint.IsAlive());
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_move_player_around));
    // Finishing the move step leaves the processing trail alone, as that belongs to another step
    // running beside it.
    EXPECT_EQ(TrailsTo(processing), 1);
}

TEST_F(FirstMapStepsTest, PrimedFirstCycleFillsTheStorageToExactlyTheUpgradePrice) {
    const FacilityData& data = Area()->Data();
    EXPECT_FLOAT_EQ(data.ProcessingRequired, 3.0f);
    EXPECT_FLOAT_EQ(data.ProcessingProgress, 0.0f);
    // The tutorial has primed the facility by now: 9 props and 30 dollars are waiting before any
    // cycle has run.
    EXPECT_EQ(data.IncomePropsCount, 9);
    EXPECT_DOUBLE_EQ(data.IncomeStored, 30.0);

    // 3 s at 60 frames a second make 180 frames. The cycle adds 10 to the 30 in store, which gives
    // the 40 the first upgrade costs.
    EXPECT_EQ(ProcessUntilACycleEnds(), 180);
    EXPECT_DOUBLE_EQ(Area()->IncomeStored(), Area()->UpgradePrice());
    game.Step(2);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_start_processing));
    EXPECT_EQ(TrailsTo(processing), 0);
    EXPECT_EQ(TrailsTo(collect), 1);
}

TEST_F(FirstMapStepsTest, StreetTutorialRunsToTheFirstUpgrade) {
    // One unit from the spawn point, which is enough to complete the move step first and so fixes
    // the order of the reported steps checked at the end.
    player->transform().SetPosition({2, 0, 2});
    ProcessUntilACycleEnds();
    game.Step(2);
    EXPECT_EQ(TrailsTo(collect), 1);

    CollectAll();
    EXPECT_DOUBLE_EQ(Dollars(), 40.0);
    game.Step();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_collect_money));
    // Completion and the change of trails take separate frames: the step completes in the one
    // before, and the next trail and the camera focus are checked after this one.
    game.Step();
    EXPECT_EQ(TrailsTo(collect), 0);
    EXPECT_EQ(TrailsTo(upgrade), 1);
    ASSERT_NE(game.camera, nullptr);
    EXPECT_TRUE(game.camera->IsInFocusMode());

    // 1.5 s on the upgrade zone, 0.5 s back on the player, then the follow.
    game.Step(100);
    EXPECT_TRUE(game.camera->IsInFocusMode());
    // The 2 s of camera movement are 120 frames, so after 100 the camera is still away and after
    // 125 it is back.
    game.Step(25);
    EXPECT_FALSE(game.camera->IsInFocusMode());
    EXPECT_FALSE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_upgrade_facility));

    game.Get<StorageModel>()->Take(eStorageItem::Dollars, 40);
    // The money was taken separately, since this call only pays into the upgrade. Paying the full
    // 40 at once lifts the area to level 2.
    game.Get<MapsModel>()->TickFacilityUpgrade(AREA, 40);
    game.Step();
    EXPECT_EQ(Area()->Level(), 2);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_upgrade_facility));
    game.Step();
    EXPECT_EQ(TrailsTo(upgrade), 0);
    // The order matters as well as the content: each step is reported once, in the order in which
    // the player meets them.
    EXPECT_EQ(
        game.ReportedSteps(),
        (std::vector<std::string>{"s1_homeless_move_player_around", "s1_homeless_start_processing",
                                  "s1_homeless_collect_money", "s1_homeless_upgrade_facility"}));
    EXPECT_EQ(Running<S1_MoveAroundStep>(), nullptr);
    EXPECT_EQ(Running<S1_StartProcessingStep>(), nullptr);
    EXPECT_EQ(Running<S1_StartCollectMoney>(), nullptr);
    EXPECT_EQ(Running<S1_UpgradeFacilityStep>(), nullptr);
}

TEST_F(FirstMapStepsTest, PlayerWhoAlreadyHasTheMoneyNeverSeesTheCollectTrail) {
    // 100 dollars already cover the price of 40, so the collect step has nothing to wait for and
    // completes in the same frame as the processing step.
    game.Get<StorageModel>()->Add(eStorageItem::Dollars, 100);
    ProcessUntilACycleEnds();
    game.Step();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_start_processing));
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_collect_money));
    game.Step();
    EXPECT_EQ(TrailsTo(collect), 0);
    EXPECT_EQ(TrailsTo(upgrade), 1);
}

TEST_F(FirstMapStepsTest, FacilityAlreadyUpgradedCompletesTheUpgradeStepWithNothingShown) {
    // The upgrade happens before its step has started, so the step must recognise the level it
    // finds instead of waiting for a change.
    game.Get<MapsModel>()->TickFacilityUpgrade(AREA, 40);
    ASSERT_EQ(Area()->Level(), 2);
    // Enough money lets the collect step pass without a visit to its zone, so the run reaches the
    // upgrade step.
    game.Get<StorageModel>()->Add(eStorageItem::Dollars, 500);
    ProcessUntilACycleEnds();
    game.Step(2);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_upgrade_facility));
    EXPECT_EQ(TrailsTo(upgrade), 0);
    EXPECT_FALSE(game.camera->IsInFocusMode());
}

TEST_F(FirstMapStepsTest, StartingAgainBeforeTheFirstCycleRunsPrimesTheFacilityAgain) {
    // One second of the 3 s cycle, so the facility has progress but has not finished once.
    for (int i = 0; i < 60; ++i) {
        game.Get<MapsModel>()->TickFacilityProcessing(AREA);
        game.Step();
    }
    game.Get<MapsModel>()->CollectFromFacility(AREA, 9, 4);
    game.Step(90);  // the records are written within a second of the change

    // StartStreet will spawn these again, so the old ones have to go first. The player is also
    // taken out of the units model before its object is destroyed.
    for (TutorialMarker* m : {processing, collect, upgrade}) engine::Object::Destroy(&m->object());
    game.Get<UnitsModel>()->Unregister(player);
    engine::Object::Destroy(&player->object());
    game.Step();
    game.Restart();
    // Loading drops the income of a facility that never finished a cycle.
    EXPECT_GT(Area()->Data().ProcessingProgress, 0.9f);
    EXPECT_EQ(Area()->Data().IncomePropsCount, 0);
    EXPECT_FALSE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_start_processing));

    // The processing step was not completed, so starting the street primes the facility again:
    // progress returns to 0 and the 9 props and 30 dollars are back.
    StartStreet();
    EXPECT_FLOAT_EQ(Area()->Data().ProcessingProgress, 0.0f);
    EXPECT_EQ(Area()->Data().IncomePropsCount, 9);
    EXPECT_DOUBLE_EQ(Area()->IncomeStored(), 30.0);
    // The full 180 frames are needed, not the 120 that the saved progress would have left.
    EXPECT_EQ(ProcessUntilACycleEnds(), 180);
    game.Step();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_start_processing));
}
