/*
 * Checks how the player keeps track of facility zones and interactions. Some tests walk the player
 * through real trigger boxes; others call the zone reports directly to control their order.
 * Wake-up triggers are counted and drive the megaphone view, while zone reports also set the last
 * facility state. A running interaction blocks the stick, further interactions and zone reports
 * until it ends or its zone is destroyed.
 */
#include "PlayerTestSupport.h"

#include <glm/geometric.hpp>

using namespace game;
using namespace game::units_test;

namespace {

class PlayerZonesTest : public PlayerFixture {
protected:
    // Gives up after 600 frames. The condition is tested again after the stick is released and one
    // more frame has run, so it must still hold once the player has stopped. The assertion leaves
    // only this helper; the calling test goes on.
    void WalkUntil(glm::vec2 stick, const std::function<bool()>& done) {
        Stick(stick);
        for (int i = 0; i < 600 && !done(); ++i) w.Step();
        Stick({0, 0});
        w.Step();
        ASSERT_TRUE(done());
    }
    bool SpeakerShown() const {
        engine::Object* speaker = objects->Speaker();
        return speaker && speaker->activeSelf();
    }
};

TEST_F(PlayerZonesTest, OverlappingWakeUpTriggersKeepTheMegaphoneUntilBothAreLeft) {
    // The boxes cover z from -5 to -1 and from -7 to -3. At -4 the player is in both, at -2 in the
    // first alone, and at 0.5 in neither.
    Zone({0, 0, -3}, {4, 4}, eFacilityZone::WakeUpTrigger);
    Zone({0, 0, -5}, {4, 4}, eFacilityZone::WakeUpTrigger);
    w.Step();
    EXPECT_FALSE(SpeakerShown());

    WalkUntil({0, 1}, [&] { return Position().z < -4.0f; });
    EXPECT_EQ(brain->WakeUpZoneCount(), 2u);
    EXPECT_TRUE(brain->IsWakeUpViewShown());
    EXPECT_TRUE(SpeakerShown());
    EXPECT_TRUE(Bool("HasSpeaker"));
    // Just over the third of a second that the top layer's weight takes to change.
    w.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(animate->Animator()->GetLayerWeight(1), 1.0f);

    WalkUntil({0, -1}, [&] { return Position().z > -2.0f; });
    EXPECT_EQ(brain->WakeUpZoneCount(), 1u);
    EXPECT_TRUE(brain->IsWakeUpViewShown());

    WalkUntil({0, -1}, [&] { return Position().z > 0.5f; });
    EXPECT_EQ(brain->WakeUpZoneCount(), 0u);
    EXPECT_FALSE(brain->IsWakeUpViewShown());
    // The animator flag falls at once, but the speaker object is checked after the wait, since a
    // prop that is switched off stays active for a short time.
    EXPECT_FALSE(Bool("HasSpeaker"));
    w.StepSeconds(0.35);
    EXPECT_FALSE(SpeakerShown());
    EXPECT_FLOAT_EQ(animate->Animator()->GetLayerWeight(1), 0.0f);
}

TEST_F(PlayerZonesTest, ZoneReportsAreRecordedAsTheLastFacilityState) {
    ReportingZone* storage = Zone({0, 0, -3}, {2, 2}, eFacilityZone::Storage);
    storage->SetFacilityType(eFacility::Homeless_Production_BeggarArea);
    w.Step();
    WalkUntil({0, 1}, [&] { return Position().z < -3.0f; });
    const PlayerFacilityState& state = brain->FacilityState();
    EXPECT_TRUE(state.IsInFacility);
    EXPECT_EQ(state.Facility, eFacility::Homeless_Production_BeggarArea);
    EXPECT_EQ(state.ZoneType, eFacilityZone::Storage);
    EXPECT_EQ(state.Zone.Get(), storage);
    // A storage zone sets the facility state but must not count as a wake-up trigger.
    EXPECT_EQ(brain->WakeUpZoneCount(), 0u);
}

TEST_F(PlayerZonesTest, ReportsArrivingDuringAnInteractionAreDropped) {
    // Reported without a zone object; facility, kind and the entered flag are enough for what is
    // checked here.
    brain->ToggleFacilityZone(nullptr, eFacility::Flat_Interaction_Kitchen,
                              eFacilityZone::Processing, true);
    FramesInteraction kitchen(30);
    unit->OnFacilityInteraction(&kitchen);
    EXPECT_TRUE(unit->IsInInteraction());
    EXPECT_EQ(kitchen.started, 1);
    EXPECT_EQ(kitchen.received.Self.Get(), unit);

    FramesInteraction other(5);
    unit->OnFacilityInteraction(&other);
    // The second request is refused outright, not queued: its routine never begins.
    EXPECT_EQ(other.started, 0);
    // Two reports that must both be lost: entering a wake-up trigger and leaving the kitchen. The
    // unchanged state and the count of zero below prove one each.
    brain->ToggleFacilityZone(nullptr, eFacility::Flat_Interaction_Toilet,
                              eFacilityZone::WakeUpTrigger, true);
    brain->ToggleFacilityZone(nullptr, eFacility::Flat_Interaction_Kitchen,
                              eFacilityZone::Processing, false);
    Stick({1, 0});
    const glm::vec3 at = Position();
    w.Step(10);
    EXPECT_EQ(Position(), at);
    EXPECT_TRUE(brain->FacilityState().IsInFacility);
    EXPECT_EQ(brain->FacilityState().Facility, eFacility::Flat_Interaction_Kitchen);
    EXPECT_EQ(brain->WakeUpZoneCount(), 0u);

    Stick({0, 0});
    // With the ten frames above this makes 35, past the 30 that the interaction lasts.
    w.Step(25);
    EXPECT_EQ(kitchen.finished, 1);
    EXPECT_FALSE(unit->IsInInteraction());
    // The same report as the dropped one now takes effect, so it was the interaction that blocked
    // it.
    brain->ToggleFacilityZone(nullptr, eFacility::Flat_Interaction_Kitchen,
                              eFacilityZone::Processing, false);
    EXPECT_FALSE(brain->FacilityState().IsInFacility);
}

TEST_F(PlayerZonesTest, InteractionWhoseZoneGoesMidSceneIsDropped) {
    engine::Object* zoneObject = w.world.CreateObject("Bedroom");
    auto* zone = zoneObject->AddComponent<InteractionZoneComponent>();
    unit->OnFacilityInteraction(zone);
    w.Step(3);
    ASSERT_TRUE(unit->IsInInteraction());
    engine::Object::Destroy(zoneObject);
    w.Step();  // the zone goes at the end of this frame
    // Destroy acts at the end of the frame, so during that step the zone was still there. The unit
    // lets go in the next one; the routine itself would never have ended.
    EXPECT_TRUE(unit->IsInInteraction());
    w.Step();
    EXPECT_FALSE(unit->IsInInteraction());
    // Walking again shows that the stick is no longer blocked.
    Stick({1, 0});
    w.Step(10);
    EXPECT_TRUE(unit->IsMoving());
}

}  // namespace
