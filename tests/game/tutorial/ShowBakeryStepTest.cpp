/*
 * Drives the flats' bakery step through a whole tutorial run, with the test standing in for the
 * courier's own movement. The fixture cuts the model's flow down to this one step, Arrive puts the
 * models on a map, PlaceMarkers adds the objects the step looks for, and CheckTutorials then
 * starts it. From there a test alternates between changing the bakery or courier state and
 * stepping frames, and reads the outcome from the camera, the footstep trails, the reset counter
 * and the tutorial model. Waits are given in frames, 60 to a second.
 */
#include "game/tutorial/TutorialTestWorld.h"

#include "game/core/Signals.h"
#include "game/facilities/courier/CourierFacility.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/tutorial/FootstepsPath.h"
#include "game/tutorial/S2_ShowNewFacilityStep.h"
#include "game/tutorial/TutorialFlow.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// A courier whose trip the test moves by hand.
class ScriptedCourier : public CourierFacility {
public:
    // Makes the state change callable from the test body, so each leg of the trip begins on a
    // frame the test picks.
    void Set(eCurierState state) { SetState(state); }

protected:
    // The empty Awake and Start replace those of CourierFacility, so the component can sit on a
    // bare marker object without the base class's start-up.
    void Awake() override {}
    void Start() override {}
};

class ShowBakeryStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a single entry in the flow, CheckTutorials starts no other step that could take the
        // camera or the sequence. It has to be set before the tests call CheckTutorials.
        Tutorial()->TUTOR_FLOW = {TutorialFlowEntry::Of<S2_ShowNewFacilityStep>(
            eTutorialSteps::s2_flats_show_bakery_facility)};
        int* count = &resets;
        game.Get<PlayerFollowResetSignal>()->AddListener(this, [count] { ++*count; });
        game.SpawnPlayer({0, 0, 0});
    }
    // Switches the model only when the map is not yet the current one, but records the load and
    // sends the signal either way. SetLoadedMap comes before the dispatch so that a listener
    // reading the model already finds the new map.
    void Arrive(eMap map) {
        auto maps = game.Get<MapsModel>();
        if (maps->CurrentMap() != map) {
            maps->SetActiveMap(map);
            maps->UpdateCurrentMapDataToNext();
        }
        maps->SetLoadedMap(map);
        game.Get<MapLoadedSignal>()->Dispatch(map);
    }
    // The flats' three markers, the courier's on an object of its own.
    void PlaceMarkers() {
        game.SpawnMarker(eTutorialMarkers::flats_bakery, {-10, 0, -1});
        TutorialMarker* marker = game.SpawnMarker(eTutorialMarkers::flats_courier, {12, 0, 17});
        courier = marker->object().AddComponent<ScriptedCourier>();
        // The reference is kept so that a later test can destroy the whole object, marker and
        // courier together.
        courierObject = marker->object().ref();
        game.SpawnMarker(eTutorialMarkers::flats_courier_npc, {12, 0, 16});
    }
    std::shared_ptr<Facility> Bakery() {
        return game.Get<MapsModel>()->GetFacility(eFacility::Flat_Production_Bakery);
    }
    bool Completed() {
        return Tutorial()->IsCompleted(eTutorialSteps::s2_flats_show_bakery_facility);
    }
    std::shared_ptr<TutorialModel> Tutorial() { return game.Tutorial(); }
    bool Focused() { return game.camera->IsInFocusMode(); }
    size_t Trails() { return game.world.FindAll<FootstepsPath>().size(); }

    TutorialTestWorld game;
    ScriptedCourier* courier = nullptr;
    engine::Ref<engine::Object> courierObject;
    int resets = 0;
};

}  // namespace

TEST_F(ShowBakeryStepTest, TheStepFollowsTheFlatsArrivalInTheFlow) {
    const auto flow = TutorialFlow::Make();
    auto at = std::find_if(flow.begin(), flow.end(), [](const TutorialFlowEntry& e) {
        return e.Step == eTutorialSteps::s2_flats_show_bakery_facility;
    });
    ASSERT_NE(at, flow.end());
    EXPECT_EQ(at->Type, std::type_index(typeid(S2_ShowNewFacilityStep)));
    // Guards the look at the entry before it: at - 1 is only valid when the step is not the first
    // in the flow.
    ASSERT_NE(at, flow.begin());
    EXPECT_EQ((at - 1)->Step, eTutorialSteps::s2_flats_introduction);
}

TEST_F(ShowBakeryStepTest, ShowsTheOvenUntilTheFirstCakeThenFollowsTheCourierAndGivesAllBack) {
    Arrive(eMap::Flats);
    PlaceMarkers();
    Tutorial()->CheckTutorials();
    game.Step(20);
    EXPECT_TRUE(Tutorial()->HasActiveSequence());
    EXPECT_TRUE(Focused());
    // 1.5 s on the oven, 0.75 s back on the player, then the trail.
    game.Step(140);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(Trails(), 1u);
    // The production change is what ends the oven part: three frames later the trail is gone,
    // while the step itself still runs and now waits for the courier.
    Bakery()->SetCustomProduction(4, 1);
    game.Step(2);
    game.Step();
    EXPECT_EQ(Trails(), 0u);
    EXPECT_FALSE(Completed());
    courier->Set(eCurierState::lift);
    game.Step(60);
    // The zoom reached during the lift leg is the reference for the next one. After 115 frames in
    // the apartment (about 1.9 s) it must be unchanged, and 40 frames later, at 155 (about 2.6 s),
    // it must have reached 20.
    const float zoom = game.camera->CurrentZoomValue();
    courier->Set(eCurierState::apartment);
    game.Step(115);
    EXPECT_FLOAT_EQ(game.camera->CurrentZoomValue(), zoom);
    game.Step(40);
    EXPECT_NEAR(game.camera->CurrentZoomValue(), 20.0f, 0.01f);
    courier->Set(eCurierState::table);
    game.Step(60);
    courier->Set(eCurierState::return_to_corridor);
    // Brackets the delay before the camera is given back: nothing is reset 70 frames after the
    // courier turns for the corridor, and by frame 120, two seconds in, the reset has been sent
    // exactly once.
    game.Step(60 + 10);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(Completed());
    game.Step(50);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
}

TEST_F(ShowBakeryStepTest, ABakeryThatHasBakedSkipsTheOvenAndTheCourierGoingMidShowEndsIt) {
    Arrive(eMap::Flats);
    // Set before the step starts, so the step finds the production already there and neither
    // focuses the camera nor lays a trail.
    Bakery()->SetCustomProduction(4, 2);
    PlaceMarkers();
    Tutorial()->CheckTutorials();
    game.Step(20);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(Trails(), 0u);
    courier->Set(eCurierState::apartment);
    game.Step(60 * 3);
    // Makes sure the step is still in the middle of its show; otherwise destroying the courier
    // would prove nothing.
    ASSERT_TRUE(Tutorial()->HasActiveSequence());
    // The flats go (the courier with them) while the camera follows him.
    engine::Object::Destroy(courierObject.Get());
    game.Step(3);
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    // The early end must still hand the camera back, once, as the full run does.
    EXPECT_EQ(resets, 1);
}

TEST_F(ShowBakeryStepTest, OnTheMansionTheStepCompletesWithNothingShown) {
    // No markers are placed here, so completing within one frame shows that the step does not wait
    // for them on this map.
    Arrive(eMap::Mansion);
    Tutorial()->CheckTutorials();
    game.Step();
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Focused());
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
}
