/*
 * Plays the tutorial steps of the Flats and Mansion maps frame by frame in a test world and checks
 * when they focus the camera, show a pointer, hold the shared sequence and report themselves
 * complete. A test puts its steps into TUTOR_FLOW, sets up the units and markers it needs and
 * calls CheckTutorials, mostly with Arrive before or after it. Results are read from the camera,
 * the overlay's spawned notifications, the reset count and the reported step names. Frame counts
 * follow from delays at 60 frames a second, so a changed delay in a step means changed counts
 * here.
 */
#include "game/tutorial/TestPlayerBrain.h"
#include "game/tutorial/TutorialTestWorld.h"

#include "game/core/Signals.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/NotificationsModel.h"
#include "game/model/PlayerParametersModel.h"
#include "game/model/ProgressionModel.h"
#include "game/tutorial/S2_FlatsFirstSpawn.h"
#include "game/tutorial/S2_FoodRefillStep.h"
#include "game/tutorial/S2_HappinessRefillStep.h"
#include "game/tutorial/S3_MansionFirstSpawn.h"
#include "game/tutorial/S3_NewAreaStep.h"
#include "game/tutorial/S3_SleepingManagersStep.h"
#include "game/units/AUnitBrain.h"
#include "game/units/IInteractionZone.h"
#include "game/units/Unit.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitStats.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace game;
using namespace game::testing;

namespace {

// Records how the pointer is shown, in place of the overlay view.
class RecordingFoodStep : public S2_FoodRefillStep {
public:
    // Static because the flow takes a step type and not an instance, so a test has no object of
    // its own to ask. SetUp clears it, or entries of one test would show up in the next.
    static inline std::vector<bool> shown;

protected:
    void SetNotificationVisible(bool visible) override { shown.push_back(visible); }
};

class LaterMapsStepsTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingFoodStep::shown.clear(); }

    template <class T>
    void OnlyStep(eTutorialSteps step) {
        Tutorial()->TUTOR_FLOW = {TutorialFlowEntry::Of<T>(step)};
    }
    // The map's records made current and its scene reported loaded.
    void Arrive(eMap map) {
        auto maps = game.Get<MapsModel>();
        // The records are switched only if another map is current, but the loaded map is set and
        // the signal sent on each call. The loaded map is set first, so a listener that asks the
        // model during the dispatch sees the new map.
        if (maps->CurrentMap() != map) {
            maps->SetActiveMap(map);
            maps->UpdateCurrentMapDataToNext();
        }
        maps->SetLoadedMap(map);
        game.Get<MapLoadedSignal>()->Dispatch(map);
    }
    Unit* MakePlayer(glm::vec3 at) {
        engine::Object* object = game.world.CreateObject("Player");
        object->transform().SetPosition(at);
        brain = object->AddComponent<TestPlayerBrain>();
        object->AddComponent<UnitStats>();
        object->AddComponent<UnitMove>();
        Unit* unit = object->AddComponent<Unit>();
        unit->SetUnitType(eUnit::Player);
        game.Step();
        return unit;
    }
    // Runs the need down (seconds of game time).
    void Drain(float seconds) { game.Get<PlayerParametersModel>()->ModelTick(seconds); }
    float Hunger() {
        return game.Get<PlayerParametersModel>()->GetPlayerParamValue(ePlayerParam::Hunger);
    }
    void CountResets() {
        int* count = &resets;
        game.Get<PlayerFollowResetSignal>()->AddListener(this, [count] { ++*count; });
    }
    std::shared_ptr<TutorialModel> Tutorial() { return game.Tutorial(); }
    bool Focused() { return game.camera->IsInFocusMode(); }

    TutorialTestWorld game;
    TestPlayerBrain* brain = nullptr;
    int resets = 0;
};

}  // namespace

TEST_F(LaterMapsStepsTest, FlatsArrivalCatchesUpWithThePlayerAndThenGivesTheFollowBack) {
    OnlyStep<S2_FlatsFirstSpawn>(eTutorialSteps::s2_flats_introduction);
    CountResets();
    MakePlayer({2, 0, 2});
    Tutorial()->CheckTutorials();
    game.Step(30);
    Arrive(eMap::Flats);
    // Found on the next frame; 1.5 s later the catch-up, 0.75 s after it the reset.
    const float zoom = game.camera->CurrentZoomValue();
    // Frame 1 finds the player, the catch-up comes 90 frames later on frame 91, and the reset 45
    // after that on frame 136. So 90 frames pass with the zoom unchanged, 31 more are enough to
    // bring it to 20, 14 more reach frame 135 with no reset yet, and one last frame brings it.
    game.Step(90);
    EXPECT_FLOAT_EQ(game.camera->CurrentZoomValue(), zoom);
    game.Step(31);
    EXPECT_NEAR(game.camera->CurrentZoomValue(), 20.0f, 0.01f);
    game.Step(14);
    EXPECT_EQ(resets, 0);
    game.Step();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s2_flats_introduction));
}

TEST_F(LaterMapsStepsTest, FoodStepShowsTheKitchenWhenHungerDropsToHalfAndPointsUntilItIsBack) {
    OnlyStep<RecordingFoodStep>(eTutorialSteps::s2_flats_food_speed_refill);
    Unit* player = MakePlayer({0, 0, 0});
    TutorialMarker* kitchen = game.SpawnMarker(eTutorialMarkers::flats_kitchen, {5, 0, 5});
    Arrive(eMap::Flats);
    Drain(12);  // hunger 0.6
    Tutorial()->CheckTutorials();
    game.Step(20);
    EXPECT_FALSE(Focused());
    EXPECT_TRUE(game.overlay->Spawned.empty());

    // At this rate a full need lasts 30 s: 12 s leave 0.6, which is above the half that starts the
    // step, and 15 s in all leave 0.5, which already counts as low enough.
    Drain(3);  // 0.5
    game.Step(2);
    EXPECT_TRUE(Focused());
    EXPECT_EQ(Tutorial()->ActiveSequence(), Tutorial()->RunningSteps()[0].get());
    game.Step(90);
    EXPECT_FALSE(Focused());
    ASSERT_EQ(game.overlay->Spawned.size(), 1u);
    TestNotification* pointer = game.overlay->Last;
    auto pointerObject = pointer->object().ref();
    EXPECT_EQ(pointer->Type, eNotificationType::Hunger);
    EXPECT_EQ(pointer->Origin.Get(), &player->object());
    EXPECT_EQ(pointer->Target.Get(), &kitchen->object());

    // One busy frame and one free frame must give exactly one hide and one show. Nothing was
    // recorded in the frames before them, so the hook is called on a change of state and not on
    // each frame.
    brain->busy = true;
    game.Step();
    brain->busy = false;
    game.Step();
    EXPECT_EQ(RecordingFoodStep::shown, (std::vector<bool>{false, true}));

    game.Get<PlayerParametersModel>()->RestoreParam(ePlayerParam::Hunger, true);
    game.Step();
    EXPECT_FALSE(pointerObject.IsAlive());
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s2_flats_food_speed_refill));
}

TEST_F(LaterMapsStepsTest, FoodStepLeavesAnotherOwnersPointerAloneAndWaitsForTheSlot) {
    OnlyStep<RecordingFoodStep>(eTutorialSteps::s2_flats_food_speed_refill);
    MakePlayer({0, 0, 0});
    game.SpawnMarker(eTutorialMarkers::flats_kitchen, {5, 0, 5});
    Arrive(eMap::Flats);
    auto notifications = game.Get<NotificationsModel>();
    int mood = 0;
    auto target = game.world.CreateObject("Toilet")->ref();
    // The address of mood stands for the owner, so the same address has to be passed to
    // DestroyNotification below.
    notifications->SpawnNotification(eNotificationType::Happiness, target, target, &mood);
    auto moods = game.overlay->Last->object().ref();
    Drain(15);
    Tutorial()->CheckTutorials();
    // Hunger is already at half, and in the test above the pointer was up after 92 frames. After
    // 100 frames here the single entry is still the happiness one, so the step is waiting for the
    // slot.
    game.Step(100);
    EXPECT_EQ(game.overlay->Spawned.size(), 1u);

    EXPECT_TRUE(moods.IsAlive());
    notifications->DestroyNotification(&mood);
    game.Step(2);
    EXPECT_FALSE(moods.IsAlive());
    // Spawned keeps the entries of destroyed pointers, so the count goes to 2 although only one
    // pointer is alive.
    ASSERT_EQ(game.overlay->Spawned.size(), 2u);
    EXPECT_EQ(game.overlay->Last->Type, eNotificationType::Hunger);
    auto own = game.overlay->Last->object().ref();
    game.Get<PlayerParametersModel>()->RestoreParam(ePlayerParam::Hunger, true);
    game.Step();
    EXPECT_FALSE(own.IsAlive());
}

TEST_F(LaterMapsStepsTest, NeedRefilledBeforeItsCheckCompletesWithNothingShown) {
    OnlyStep<S2_HappinessRefillStep>(eTutorialSteps::s2_flats_happiness_money_refill);
    MakePlayer({0, 0, 0});
    game.SpawnMarker(eTutorialMarkers::flats_wc, {5, 0, 5});
    // Refilled before the step starts and before the map arrives, so the step finds nothing to
    // teach when it checks. It must then complete at once and not wait for the need to drop.
    game.Get<PlayerParametersModel>()->RestoreParam(ePlayerParam::Happiness, true);
    Tutorial()->CheckTutorials();
    game.Step(5);
    Arrive(eMap::Flats);
    game.Step(16);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s2_flats_happiness_money_refill));
    EXPECT_FALSE(Focused());
    EXPECT_TRUE(game.overlay->Spawned.empty());
}

TEST_F(LaterMapsStepsTest, SaveAlreadyOnTheMansionCompletesBothNeedStepsAtTheNextFrame) {
    Tutorial()->TUTOR_FLOW = {
        TutorialFlowEntry::Of<S2_HappinessRefillStep>(
            eTutorialSteps::s2_flats_happiness_money_refill),
        TutorialFlowEntry::Of<S2_FoodRefillStep>(eTutorialSteps::s2_flats_food_speed_refill)};
    // The arrival is dispatched before CheckTutorials starts the steps, so the signal comes too
    // early for them. They have to learn from the map records that the Flats are already behind
    // the player.
    Arrive(eMap::Mansion);
    Tutorial()->CheckTutorials();
    game.Step();
    EXPECT_TRUE(Tutorial()->RunningSteps().empty());
    EXPECT_EQ(game.ReportedSteps(), (std::vector<std::string>{"s2_flats_happiness_money_refill",
                                                              "s2_flats_food_speed_refill"}));
    EXPECT_FALSE(Focused());
}

TEST_F(LaterMapsStepsTest, NewAreaStaysSilentBelowTheUnlockLevelAndPlaysWithinATenthOfASecond) {
    OnlyStep<S3_NewAreaStep>(eTutorialSteps::s3_mansion_new_area);
    MakePlayer({0, 0, 0});
    TutorialMarker* area = game.SpawnMarker(eTutorialMarkers::mansion_new_area, {10, 0, 0});
    game.SpawnMarker(eTutorialMarkers::mansion_food_facility, {10, 0, 6});
    int triggered = 0;
    area->OnTriggered.Add(this, [&triggered] { ++triggered; });
    Arrive(eMap::Mansion);
    Tutorial()->CheckTutorials();
    game.Step(60);
    EXPECT_FALSE(Focused());
    auto progression = game.Get<ProgressionModel>();
    while (progression->CurrentLevel() < 3) progression->AddXp(1000);
    // Level 3 opens the area. The step need not react in the same frame, but it must do so within
    // 6 frames, which is a tenth of a second.
    const int frames = game.StepUntil([&] { return Focused(); }, 60);
    EXPECT_LE(frames, 6);
    EXPECT_TRUE(Tutorial()->HasActiveSequence());
    // The first shot lasts 0.5 s, or 30 frames, and the area marker has been triggered once by its
    // end. The shots of 1 s and 1.5 s then take 60 + 90 frames, with 2 more for the changes
    // between them.
    game.Step(31);
    EXPECT_EQ(triggered, 1);
    game.Step(60 + 90 + 2);
    EXPECT_FALSE(Focused());
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_new_area));
    // A finished step must leave no listener on the level signal, or later level-ups would still
    // call into it.
    EXPECT_EQ(progression->OnPlayerLevelUpdate.Count(), 0u);
}

TEST_F(LaterMapsStepsTest, SleepingManagerStepShowsOnlyTheFirstSleeperAndFinishesOnce) {
    OnlyStep<S3_SleepingManagersStep>(eTutorialSteps::s3_mansion_sleeping_manager);
    MakePlayer({0, 0, 0});
    Tutorial()->CheckTutorials();
    auto units = game.Get<UnitsModel>();
    TestUnit* first = nullptr;
    TestUnit* second = nullptr;
    for (TestUnit** unit : {&first, &second}) {
        engine::Object* object = game.world.CreateObject("Manager");
        *unit = object->AddComponent<TestUnit>();
        (*unit)->Type = eUnit::Manager;
    }
    units->SetUnitToSleep(first);
    units->SetUnitToSleep(second);
    // No frame passes between falling asleep and this check, so the step has to take the camera
    // inside the SetUnitToSleep call itself.
    EXPECT_TRUE(Focused());
    game.Step(95);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(game.ReportedSteps(), std::vector<std::string>{"s3_mansion_sleeping_manager"});
    EXPECT_EQ(units->OnUnitSleep.Count(), 1u);  // only the notifications model is left listening
    // Waking the manager and putting him to sleep again sends the signal once more. The count
    // stays at one because the step stopped listening when it finished.
    units->SetUnitToAwake(first);
    units->SetUnitToSleep(first);
    game.Step(100);
    EXPECT_EQ(game.ReportedSteps().size(), 1u);
}

TEST_F(LaterMapsStepsTest, MansionArrivalWalksThePlayerThroughTheFirstBuildingToTheCash) {
    OnlyStep<S3_MansionFirstSpawn>(eTutorialSteps::s3_mansion_introduction);
    CountResets();
    Unit* player = MakePlayer({0, 0, 0});
    TutorialMarker* building =
        game.SpawnMarker(eTutorialMarkers::masnion_first_start_facility_1, {4, 0, 0});
    TutorialMarker* cash = game.SpawnMarker(eTutorialMarkers::masnion_first_start_cash, {4, 0, 3});
    game.SpawnMarker(eTutorialMarkers::masnion_first_start_finish, {0, 0, 3});
    int triggered = 0;
    building->OnTriggered.Add(this, [&triggered] { ++triggered; });
    Arrive(eMap::Mansion);
    Tutorial()->CheckTutorials();
    EXPECT_TRUE(Tutorial()->HasActiveSequence());
    // The walk is offered after 1.5 s, which is 90 frames: no offer by frame 89 and exactly one by
    // frame 91.
    game.Step(89);
    EXPECT_EQ(brain->offered, 0);
    game.Step(2);
    EXPECT_EQ(brain->offered, 1);
    EXPECT_TRUE(player->IsInInteraction());

    auto primed = game.Get<MapsModel>()->GetFacility(eFacility::Mansion_Production_Building_1);
    ASSERT_NE(primed, nullptr);
    EXPECT_EQ(primed->IncomeProps(), 7);
    EXPECT_FLOAT_EQ(primed->Data().ProcessingRequired, 1.5f);
    // Stored income and reward are added up, so the check holds however the 300 is split between
    // them at this moment.
    EXPECT_DOUBLE_EQ(primed->IncomeStored() + primed->IncomeReward(), 300.0);

    game.StepUntil([&] { return triggered > 0; }, 240);
    EXPECT_EQ(triggered, 1);
    EXPECT_NEAR(glm::distance(player->UnitPosition(), building->transform().position()), 0.0f,
                0.02f);
    game.StepUntil([&] { return !player->IsInInteraction(); }, 600);
    // The walk ends at the cash and not at the finish marker, which stands 4 units away from it.
    EXPECT_NEAR(glm::distance(player->UnitPosition(), cash->transform().position()), 0.0f, 0.02f);
    EXPECT_EQ(resets, 1);
    game.Step(2);
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_introduction));
}

TEST_F(LaterMapsStepsTest, NewAreaWithoutItsMarkersLeavesTheSequenceToTheSleepingManager) {
    Tutorial()->TUTOR_FLOW = {
        TutorialFlowEntry::Of<S3_SleepingManagersStep>(eTutorialSteps::s3_mansion_sleeping_manager),
        TutorialFlowEntry::Of<S3_NewAreaStep>(eTutorialSteps::s3_mansion_new_area)};
    MakePlayer({0, 0, 0});
    Arrive(eMap::Mansion);
    auto progression = game.Get<ProgressionModel>();
    while (progression->CurrentLevel() < 3) progression->AddXp(1000);
    // The level is already reached but the area's markers don't exist yet. The new area step must
    // not hold the sequence while it waits for them, or the manager below could not be shown.
    Tutorial()->CheckTutorials();
    game.Step(30);
    EXPECT_FALSE(Tutorial()->HasActiveSequence());

    engine::Object* object = game.world.CreateObject("Manager");
    auto* manager = object->AddComponent<TestUnit>();
    manager->Type = eUnit::Manager;
    game.Get<UnitsModel>()->SetUnitToSleep(manager);
    EXPECT_TRUE(Focused());
    // The new area's markers come while the manager is shown: it waits its turn.
    game.SpawnMarker(eTutorialMarkers::mansion_new_area, {10, 0, 0});
    game.SpawnMarker(eTutorialMarkers::mansion_food_facility, {10, 0, 6});
    game.Step(60);
    EXPECT_EQ(game.ReportedSteps(), std::vector<std::string>{});
    game.Step(40);
    EXPECT_EQ(game.ReportedSteps(), std::vector<std::string>{"s3_mansion_sleeping_manager"});
    EXPECT_TRUE(Focused());
    // The finished manager step has left the list, so index 0 is now the new area step. It took
    // the sequence by itself, with no further call to CheckTutorials.
    EXPECT_EQ(Tutorial()->ActiveSequence(), Tutorial()->RunningSteps()[0].get());
    // 0.5 s, 1 s and 1.5 s of its three shots.
    game.StepSeconds(3.0);
    EXPECT_EQ(game.ReportedSteps(),
              (std::vector<std::string>{"s3_mansion_sleeping_manager", "s3_mansion_new_area"}));
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    EXPECT_FALSE(Focused());
}
