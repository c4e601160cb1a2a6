/*
 * Plays the kitchen, toilet and bedroom scenes from start to end with the shipped player and
 * checks that a need is refilled once and that he gets his control back. The path is the same for
 * all three: standing still runs down a countdown, the scene takes over the unit, a processing
 * cycle refills the need, and the unit is released. Shared rules run as parameterized tests over
 * the three scenes, while the blur, the wife and the NPC cases have tests of their own. Time is
 * counted in frames, 60 to the second.
 */
#include "InteractionTestSupport.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/facilities/ProcessingZoneController.h"
#include "game/units/AiNPCUnit.h"
#include "support/ParamNames.h"

#include <glm/geometric.hpp>

using namespace game;
using namespace game::interaction_test;

namespace {

struct SceneCase {
    const char* Name;
    eFacility Facility;
    ePlayerParam Need;
};

class InteractionCycleTest : public NeedsFixture, public ::testing::WithParamInterface<SceneCase> {
protected:
    // Returns the common base type, so the shared tests stay free of the concrete zone; the
    // template name and the zone class have to match.
    FacilityInteractionZone* PlaceCase() {
        const SceneCase& c = GetParam();
        if (c.Facility == Kitchen) return Place<KitchedInteractionZone>("Kitchen", c.Facility);
        if (c.Facility == Toilet) return Place<WCInteractionZone>("Toilet", c.Facility);
        return Place<BedroomInteractionZone>("Bedroom", c.Facility);
    }
    // What the scene shows while the cycle runs.
    void ExpectSceneLook(FacilityInteractionZone* zone) {
        const int state = unit->Controllers().Animate->Animator()->GetInteger(
            engine::Animator::StringToHash("AnimatorState"));
        // The concrete type decides which props are checked; a zone that is neither kitchen nor
        // toilet is taken for the bedroom.
        if (auto* kitchen = dynamic_cast<KitchedInteractionZone*>(zone)) {
            EXPECT_EQ(state, static_cast<int>(eAnimState::Eating));
            EXPECT_TRUE(unit->Controllers().Objects->Fork()->activeSelf());
            EXPECT_NEAR(kitchen->Plate()->transform().localScale().x, 1.0f, 1e-3f);
        } else if (auto* wc = dynamic_cast<WCInteractionZone*>(zone)) {
            EXPECT_EQ(state, static_cast<int>(eAnimState::Sitting));
            EXPECT_TRUE(wc->IsBlurShown());
            EXPECT_TRUE(wc->Blur()->activeSelf());
        } else {
            EXPECT_EQ(state, static_cast<int>(eAnimState::WifeInteraction));
            // The hearts are a sibling of the zone, not a child, so the search goes through the
            // parent.
            auto* hearts = zone->object()
                               .transform()
                               .parent()
                               ->Find("Hearts")
                               ->object()
                               .GetComponent<FacilityParticleEmitter>();
            EXPECT_TRUE(hearts->isPlaying());
        }
    }
};

std::string SceneName(const ::testing::TestParamInfo<SceneCase>& info) {
    return testing_support::NameText(info.param.Name);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scenes, InteractionCycleTest,
                         ::testing::Values(SceneCase{"Kitchen", Kitchen, ePlayerParam::Hunger},
                                           SceneCase{"Toilet", Toilet, ePlayerParam::Happiness},
                                           SceneCase{"Bedroom", Bedroom, ePlayerParam::Happiness}),
                         SceneName);

// The need starts at 10, so a refill shows clearly. The test then follows the scene frame by frame
// and notes when the cycle starts and when the refill arrives.
TEST_P(InteractionCycleTest, StandingStillRunsOneSceneThatRefillsTheNeedOnceAtItsEnd) {
    FacilityInteractionZone* zone = PlaceCase();
    ASSERT_NE(zone, nullptr);
    const ePlayerParam need = GetParam().Need;
    (need == ePlayerParam::Hunger ? Needs().PlayerHunger : Needs().PlayerHappiness) = 10;
    w.Step();
    StandIn(*zone);

    // 0.4 s is still inside the countdown of 0.5 s, and the further 0.2 s brings the total to 0.6
    // s, past its end.
    Seconds(0.4);
    EXPECT_FALSE(unit->IsInInteraction()) << "the countdown is 0.5 s";
    Seconds(0.2);
    ASSERT_TRUE(unit->IsInInteraction());
    EXPECT_TRUE(zone->IsSceneRunning());
    EXPECT_FALSE(CollidersOn());

    auto facility = zone->GetFacility();
    // -1 means not seen yet. `started` keeps the first frame with progress and `refilled` the
    // first with a counted refill; the limit of 20 s stops the loop if the scene hangs.
    int frame = 0, started = -1, refilled = -1;
    while (unit->IsInInteraction() && frame < 60 * 20) {
        w.Step();
        ++frame;
        if (started < 0 && facility->ProcessingProgress() > 0) started = frame;
        if (refilled < 0 && Refills(need) > 0) {
            refilled = frame;
            // The look is checked on the refill frame, when the player is still in his pose and
            // the props are still out.
            ExpectSceneLook(zone);
        }
    }
    ASSERT_GE(started, 0);
    ASSERT_GE(refilled, 0);
    // For a cycle of 2 s the gap must be 120 frames, give or take 3.
    EXPECT_NEAR((refilled - started) / 60.0, CYCLE, 3.0 / 60.0);
    EXPECT_FALSE(unit->IsInInteraction());
    // The frames run from the end of the countdown to the release, so the 6 s on top of the cycle
    // cover walking in and out.
    EXPECT_LT(frame / 60.0, CYCLE + 6.0) << "the walks are short";

    EXPECT_EQ(Refills(need), 1);
    // Not compared with exactly 1, because the need goes on running down between the refill and
    // this check.
    EXPECT_GT(Value(need), 0.95f);
    EXPECT_TRUE(CollidersOn());
    EXPECT_FALSE(zone->IsSceneRunning());
    // The player has dropped out of the zone's list by the end of the scene, which is also why
    // waiting on does not start another one.
    EXPECT_EQ(zone->UnitsInRangeCount(), 0u);
    auto* borders = zone->object()
                        .transform()
                        .Find("Border")
                        ->object()
                        .GetComponent<ProcessingZoneController>();
    EXPECT_FALSE(borders->activityState()) << "the border goes back to its idle look";

    // Standing at the end point starts nothing more.
    Seconds(2.0);
    EXPECT_EQ(Refills(need), 1);
    EXPECT_FALSE(unit->IsInInteraction());
}

TEST_P(InteractionCycleTest, TheMapUnloadedMidSceneGivesThePlayerBackHisBody) {
    FacilityInteractionZone* zone = PlaceCase();
    ASSERT_NE(zone, nullptr);
    StandIn(*zone);
    Seconds(0.6);
    ASSERT_TRUE(unit->IsInInteraction());
    // Progress above zero means the walk in is over and the cycle is running, so the facility
    // vanishes at the busiest point of the scene.
    ASSERT_GT(w.StepUntil([&] { return zone->GetFacility()->ProcessingProgress() > 0; }, 600), 0);
    // The zone goes with its root, so `zone` must not be used from here on; the checks below look
    // only at the player.
    engine::Object::Destroy(facilityRoot);
    w.Step(2);
    EXPECT_FALSE(unit->IsInInteraction());
    EXPECT_TRUE(CollidersOn());
    Seconds(0.5);  // the fork shrinks away

    // Checked again after the half second, so that nothing left over from the scene takes the
    // player back.
    EXPECT_FALSE(unit->IsInInteraction());
    EXPECT_TRUE(CollidersOn());
    EXPECT_FALSE(unit->Controllers().Objects->Fork()->activeSelf());
    EXPECT_EQ(unit->Controllers().Animate->Animator()->GetInteger(
                  engine::Animator::StringToHash("AnimatorState")),
              static_cast<int>(eAnimState::Idle));
    const glm::vec3 before = player->transform().position();
    Stick({0, 1});
    w.Step(10);
    EXPECT_GT(glm::length(player->transform().position() - before), 0.3f) << "walks again";
}

TEST_F(NeedsFixture, LeavingOrWalkingDuringTheCountdownStartsNoScene) {
    auto* zone = Place<KitchedInteractionZone>("Kitchen", Kitchen);
    ASSERT_NE(zone, nullptr);
    StandIn(*zone);
    Seconds(0.3);
    // Back to the starting place, out of the zone. After 0.3 s of countdown a full second passes
    // there without a scene.
    Teleport({0, 0, 8});
    Seconds(1.0);
    EXPECT_FALSE(unit->IsInInteraction());

    StandIn(*zone);
    Seconds(0.3);
    // About 0.2 s should be left after 0.3 s, which shows the countdown was running before the
    // walk interrupts it.
    EXPECT_LT(zone->Countdown(), 0.35f);
    // A light push for two frames, enough to count as walking.
    Stick({0.3f, 0});
    w.Step(2);
    EXPECT_FLOAT_EQ(zone->Countdown(), 0.5f) << "walking starts the countdown again";
    Stick({0, 0});
    // 0.3 s after the stop is too short for the restarted countdown, and 0.65 s is enough. Had the
    // earlier 0.3 s still counted, the scene would have begun by the first check.
    Seconds(0.3);
    EXPECT_FALSE(unit->IsInInteraction());
    Seconds(0.35);
    EXPECT_TRUE(unit->IsInInteraction());
}

TEST_F(NeedsFixture, TheSceneGoesToThePlayerOnlyAndNoSecondOneStartsMidScene) {
    // NPCs are let in as well, so the zone does count them; the test shows that being counted is
    // not enough to get a scene.
    auto* zone =
        Place<KitchedInteractionZone>("Kitchen", Kitchen, {{"AllowInteraction", "Player|NPC"}});
    ASSERT_NE(zone, nullptr);
    units_test::UnitParts npc =
        units_test::MakeUnit(w.world, zone->transform().position(), eUnit::NPC, true);
    npc.object->SetActive(true);
    Seconds(1.0);
    EXPECT_EQ(zone->UnitsInRangeCount(), 1u);
    EXPECT_FALSE(unit->IsInInteraction());

    StandIn(*zone);
    Seconds(0.6);
    ASSERT_TRUE(unit->IsInInteraction()) << "an NPC standing first does not hold the player up";
    ASSERT_GT(w.StepUntil([&] { return zone->GetFacility()->ProcessingProgress() > 0; }, 600), 0);
    // A second NPC arrives while the cycle runs, to show that an entry in mid-scene neither starts
    // another scene nor adds a refill.
    units_test::UnitParts second =
        units_test::MakeUnit(w.world, zone->transform().position(), eUnit::NPC, true);
    second.object->SetActive(true);
    ASSERT_GT(w.StepUntil([&] { return !unit->IsInInteraction(); }, 60 * 10), 0);
    Seconds(2.0);
    EXPECT_EQ(Needs().PlayerHungerRestoreCnt, 1);
    EXPECT_FALSE(unit->IsInInteraction());
    // Both NPCs are still listed, while the player was taken out when his scene ended.
    EXPECT_EQ(zone->UnitsInRangeCount(), 2u);
}

TEST_F(NeedsFixture, TheToiletBlurKeepsFacingTheCamera) {
    auto* zone = Place<WCInteractionZone>("Toilet", Toilet);
    ASSERT_NE(zone, nullptr);
    w.Step();
    EXPECT_FALSE(zone->Blur()->activeSelf()) << "hidden between scenes";
    StandIn(*zone);
    Seconds(0.6);
    ASSERT_GT(w.StepUntil([&] { return zone->IsBlurShown(); }, 600), 0);
    // The dot product of two unit vectors is 1 when the blur points straight at the camera; 0.999
    // allows an error of about 2.6 degrees. Both positions are read anew on every call.
    auto facing = [&] {
        const engine::Transform& blur = zone->Blur()->transform();
        return glm::dot(blur.forward(),
                        glm::normalize(w.camera->CameraPosition() - blur.position()));
    };
    w.Step();
    EXPECT_GT(facing(), 0.999f);
    // The camera is moved while the blur is showing, so a blur turned only once at the start of
    // the scene would fail the next check.
    w.camera->LookAtPoint({6, 0, -4});
    w.Step(2);
    EXPECT_GT(facing(), 0.999f);
    ASSERT_GT(w.StepUntil([&] { return !unit->IsInInteraction(); }, 60 * 10), 0);
    Seconds(0.5);
    EXPECT_FALSE(zone->IsBlurShown());
    EXPECT_FALSE(zone->Blur()->activeSelf());
}

// `Template` false blanks the wife's template and `Spots` false empties her list of points, so
// each half can be absent without the other.
struct BedroomCase {
    const char* Name;
    bool Template;
    bool Spots;
};

class BedroomTest : public NeedsFixture, public ::testing::WithParamInterface<BedroomCase> {};

INSTANTIATE_TEST_SUITE_P(Wives, BedroomTest,
                         ::testing::Values(BedroomCase{"WithWife", true, true},
                                           BedroomCase{"NoTemplate", false, true},
                                           BedroomCase{"NoIdleSpots", true, false}),
                         [](const ::testing::TestParamInfo<BedroomCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_P(BedroomTest, TheSceneRunsWithOrWithoutTheWife) {
    nlohmann::json fields = nlohmann::json::object();
    if (!GetParam().Template) fields["WifeTemplate"] = "";
    if (!GetParam().Spots) fields["WifeRandomPoints"] = nlohmann::json::array();
    auto* zone = Place<BedroomInteractionZone>("Bedroom", Bedroom, fields);
    ASSERT_NE(zone, nullptr);
    w.Step(2);
    // She exists exactly when a template is given; without spots she is there but does not wander.
    EXPECT_EQ(zone->Wife() != nullptr, GetParam().Template);
    if (!GetParam().Spots) EXPECT_FALSE(zone->IsWifeIdling()) << "nothing to repeat";
    Needs().PlayerHappiness = 10;
    StandIn(*zone);
    Seconds(0.6);
    ASSERT_TRUE(unit->IsInInteraction());
    EXPECT_GT(w.StepUntil([&] { return !unit->IsInInteraction(); }, 60 * 15), 0);
    EXPECT_FALSE(unit->IsInInteraction());
    // The player's refill must not depend on her, so the count is the same in all three cases.
    EXPECT_EQ(Needs().PlayerHappinessRestoreCnt, 1);
    EXPECT_TRUE(CollidersOn());
}

TEST_F(NeedsFixture, TheWifeVisitsEverySpotOnceAndPausesFiveToEightSeconds) {
    auto* zone = Place<BedroomInteractionZone>("Bedroom", Bedroom);
    ASSERT_NE(zone, nullptr);
    w.Step(2);
    AiNPCUnit* wife = zone->Wife();
    ASSERT_NE(wife, nullptr);
    std::vector<glm::vec3> spots;
    // The spots are named 1 to 4 in the template but stored from 0, so `visited` holds 0 to 3.
    for (int i = 1; i <= 4; ++i)
        spots.push_back(
            facilityRoot->transform().Find("WifeSpots/Spot" + std::to_string(i))->position());
    // Walks of no length (to the spot she stands on) show no arrival.
    std::vector<int> visited;
    std::vector<double> pauses;
    bool moving = wife->IsMoving();
    int stillSince = 0;
    // Ends at eight arrivals, or after 120 s if she gets stuck.
    for (int frame = 0; frame < 60 * 120 && visited.size() < 8; ++frame) {
        w.Step();
        // Going from moving to still is an arrival, and the nearest spot within 0.05 units is
        // noted. Going from still to moving ends a pause: still at frame 600 and off again at 960
        // gives 6.0 s.
        if (moving && !wife->IsMoving()) {
            const glm::vec3 at = wife->obj_position();
            for (int i = 0; i < 4; ++i) {
                if (glm::length(at - spots[static_cast<size_t>(i)]) < 0.05f) visited.push_back(i);
            }
            // Stays 0 until the first stop, so the wait before her first walk is not taken for a
            // pause.
            stillSince = frame;
        } else if (!moving && wife->IsMoving() && stillSince > 0) {
            pauses.push_back((frame - stillSince) / 60.0);
        }
        moving = wife->IsMoving();
    }
    ASSERT_EQ(visited.size(), 8u);
    // Two bags: each spot at least once and at most twice (three at a bag's seam).
    for (int spot = 0; spot < 4; ++spot) {
        const auto times = std::count(visited.begin(), visited.end(), spot);
        EXPECT_GE(times, 1) << spot;
        EXPECT_LE(times, 3) << spot;
    }
    // The loop ends on the eighth arrival, so the pause after it is not measured.
    ASSERT_GE(pauses.size(), 6u);
    for (double pause : pauses) {
        // The slack is 3 frames below and 6 above, for starts and stops that are seen only once
        // per frame.
        EXPECT_GE(pause, 5.0 - 0.05);
        EXPECT_LE(pause, 8.0 + 0.1);
    }
}
