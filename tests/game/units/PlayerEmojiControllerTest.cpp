/*
 * Checks when a low need makes the player's Mood child react, with an emoji for a while and then a
 * pointer notification. The tests write a fill level straight into the needs, step frames through
 * Watch and compare the sequence of emoji owners it collected. Happiness and hunger share one
 * emoji and one pointer slot, so the order in which they get their turn is part of what is tested.
 * Pointers also depend on a completed tutorial step and a placed marker, which the tests supply
 * through Done and Marker.
 */
#include "../facilities/InteractionTestSupport.h"

#include "game/model/NotificationsModel.h"
#include "game/tutorial/TutorialMarker.h"
#include "game/units/PlayerEmojiController.h"
#include "support/TestNotification.h"

using namespace game;
using namespace game::interaction_test;

namespace {

// Needs that last so long that a frame's run-down does not move them: the
// tests set fill levels exactly.
std::shared_ptr<Configs> FrozenNeeds() {
    // Set multiplies a fill by the same 1e7, so the two numbers must change together. The lowest
    // fill used, 0.1, is stored as 1e6, where neighbouring floats lie 0.0625 apart, so in float
    // arithmetic a deduction of 1/60 s rounds away.
    auto configs = NeedConfigs();
    configs->PlayerParameters.PlayerHappinessTime = 1e7f;
    configs->PlayerParameters.PlayerHungerTime = 1e7f;
    return configs;
}

class MoodTest : public NeedsFixture {
protected:
    MoodTest() : NeedsFixture(FrozenNeeds()) {}
    void SetUp() override {
        // The base set-up has to run first because player is used on the next line. A fatal
        // assertion in SetUp keeps the test body from running, so the tests use mood and its emoji
        // without checking them again.
        NeedsFixture::SetUp();
        mood = player->transform().Find("Mood")->object().GetComponent<PlayerEmojiController>();
        ASSERT_NE(mood, nullptr);
        // The emoji object is looked for after one frame, not straight after the player is
        // created.
        w.Step();
        ASSERT_NE(mood->Emoji(), nullptr);
    }
    void Set(ePlayerParam need, float fill) {
        (need == ePlayerParam::Hunger ? Needs().PlayerHunger : Needs().PlayerHappiness) =
            fill * 1e7f;
    }
    void Marker(eTutorialMarkers type) {
        engine::Object* object = w.world.CreateObject(ToString(type));
        object->transform().SetPosition({5, 0, 5});
        object->AddComponent<TutorialMarker>(type);
    }
    void Done(eTutorialSteps step) { w.Get<TutorialModel>()->MarkStepCompleted(step); }
    // Null means either that the need has no notification or that it has one of another class,
    // since dynamic_cast gives null for both.
    game::testing::TestNotification* Pointer(ePlayerParam need) {
        return dynamic_cast<game::testing::TestNotification*>(mood->Notification(need));
    }
    // Steps, noting each change of the emoji's owner.
    std::vector<ePlayerParam> Watch(double seconds) {
        std::vector<ePlayerParam> shown;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            w.Step();
            const ePlayerParam now = mood->EmojiShownFor();
            // A leading Undefined is skipped and repeats are merged: Undefined, Happiness,
            // Happiness, Undefined gives {Happiness, Undefined}, and an empty list means that no
            // emoji appeared. Each call starts a new list, so an emoji still showing from before
            // is noted again as the first entry.
            if (shown.empty() ? now != ePlayerParam::Undefined : shown.back() != now)
                shown.push_back(now);
        }
        return shown;
    }

    PlayerEmojiController* mood = nullptr;
};

struct MoodCase {
    const char* Name;
    float Fill;
    bool StepDone;
    bool MarkerPlaced;
    bool Active;
    // Also the expected answer of IsLow, so a row cannot have a low need without an emoji.
    bool Emoji;
    bool Pointer;
};

class MoodCaseTest : public MoodTest, public ::testing::WithParamInterface<MoodCase> {};

}  // namespace

// The rows at 0.29 and 0.3 pin the trigger as a strict comparison: a need exactly at 0.3 is not
// low. The first three rows show that the tutorial step and the marker hold back the pointer but
// not the emoji. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, MoodCaseTest,
    ::testing::Values(MoodCase{"LowStepOpen", 0.29f, false, true, true, true, false},
                      MoodCase{"LowStepDone", 0.29f, true, true, true, true, true},
                      MoodCase{"LowNoMarker", 0.29f, true, false, true, true, false},
                      MoodCase{"AtTrigger", 0.3f, true, true, true, false, false},
                      MoodCase{"Above", 0.5f, true, true, true, false, false},
                      MoodCase{"LowNotActiveHere", 0.1f, true, true, false, false, false}),
    [](const ::testing::TestParamInfo<MoodCase>& info) { return std::string(info.param.Name); });

TEST_P(MoodCaseTest, TheHappinessReactionFollowsTheLevelAndTheTutorial) {
    const MoodCase& c = GetParam();
    if (!c.Active) {
        // The model is set before the signal goes out, so a listener that reads the loaded map
        // during the dispatch finds the new one.
        w.Get<MapsModel>()->SetLoadedMap(eMap::Mansion);
        w.Get<MapLoadedSignal>()->Dispatch(eMap::Mansion);
    }
    if (c.StepDone) Done(eTutorialSteps::s2_flats_happiness_money_refill);
    if (c.MarkerPlaced) Marker(eTutorialMarkers::facility_happiness);
    Set(ePlayerParam::Happiness, c.Fill);

    // Four seconds, 240 frames, cover the emoji's whole appearance, which is why the expected list
    // ends in Undefined and the emoji object must be inactive afterwards.
    const auto shown = Watch(4.0);
    EXPECT_EQ(shown, c.Emoji ? (std::vector<ePlayerParam>{ePlayerParam::Happiness,
                                                          ePlayerParam::Undefined})
                             : std::vector<ePlayerParam>{});
    EXPECT_FALSE(mood->Emoji()->activeSelf());
    EXPECT_EQ(mood->IsLow(ePlayerParam::Happiness), c.Emoji);
    auto* pointer = Pointer(ePlayerParam::Happiness);
    EXPECT_EQ(pointer != nullptr, c.Pointer);
    // Counting what the overlay spawned also catches a pointer that was created twice or for the
    // other need.
    EXPECT_EQ(w.overlay->Spawned.size(), c.Pointer ? 1u : 0u);
    if (pointer) {
        EXPECT_EQ(pointer->Type, eNotificationType::Happiness);
        EXPECT_EQ(pointer->Origin.Get(), &mood->object());
    }
}

TEST_F(MoodTest, BothNeedsLowShareOneEmojiAndOnePointerAtATime) {
    Done(eTutorialSteps::s2_flats_happiness_money_refill);
    Done(eTutorialSteps::s2_flats_food_speed_refill);
    Marker(eTutorialMarkers::facility_happiness);
    Marker(eTutorialMarkers::facility_hunger);
    Set(ePlayerParam::Happiness, 0.1f);
    Set(ePlayerParam::Hunger, 0.1f);

    // Both needs fall in the same frame; happiness gets the emoji first and hunger follows
    // directly, with no Undefined between them.
    EXPECT_EQ(Watch(7.0), (std::vector<ePlayerParam>{ePlayerParam::Happiness, ePlayerParam::Hunger,
                                                     ePlayerParam::Undefined}));
    // Held weakly: the pointer's object is freed once it is taken away.
    engine::Ref<game::testing::TestNotification> happiness = Pointer(ePlayerParam::Happiness);
    ASSERT_TRUE(happiness.IsAlive());
    EXPECT_EQ(Pointer(ePlayerParam::Hunger), nullptr) << "the slot is taken";
    // Hunger goes on reacting without a pointer, which lets it claim the slot later without
    // falling low anew.
    EXPECT_TRUE(mood->IsReacting(ePlayerParam::Hunger));

    Set(ePlayerParam::Hunger, 0.9f);
    Watch(0.6);
    ASSERT_TRUE(happiness.IsAlive()) << "hunger recovering leaves the other's pointer";
    // The unchanged count shows that the pointer was left alone, not removed and put up again.
    EXPECT_EQ(happiness->DestroyCount, 0);
    Set(ePlayerParam::Hunger, 0.1f);
    Watch(3.0);
    EXPECT_EQ(Pointer(ePlayerParam::Hunger), nullptr);

    Set(ePlayerParam::Happiness, 0.9f);
    // These 36 frames have to cover both the removal of the happiness pointer and the arrival of
    // the hunger one.
    Watch(0.6);
    EXPECT_FALSE(happiness.IsAlive()) << "a recovered need takes its own pointer away";
    auto* hunger = Pointer(ePlayerParam::Hunger);
    ASSERT_NE(hunger, nullptr);
    EXPECT_EQ(hunger->Type, eNotificationType::Hunger);
    EXPECT_EQ(w.Get<NotificationsModel>()->HasGenericNotification(), true);
}

TEST_F(MoodTest, ANeedRecoveringMidEmojiLetsTheOtherNeedsEmojiShow) {
    Set(ePlayerParam::Happiness, 0.1f);
    // Stops in the very frame the emoji appears, so the recovery below falls in the middle of its
    // showing.
    ASSERT_GT(w.StepUntil([&] { return mood->EmojiShownFor() == ePlayerParam::Happiness; }, 60), 0);
    Set(ePlayerParam::Happiness, 0.9f);
    Set(ePlayerParam::Hunger, 0.1f);
    // Happiness comes first because it still owns the emoji after the first step. The missing
    // Undefined at the end means hunger's emoji is still up after 72 frames.
    EXPECT_EQ(Watch(1.2),
              (std::vector<ePlayerParam>{ePlayerParam::Happiness, ePlayerParam::Undefined,
                                         ePlayerParam::Hunger}));
}

TEST_F(MoodTest, TheHappinessEmojiWaitsForAnInteractionToEndTheHungerOneDoesNot) {
    // The interaction lasts 180 frames. The first Watch takes 174 and ends inside it; the second
    // takes 120 more and crosses its end. The object is a local passed by pointer, so it has to
    // outlive the routine, as it does here.
    units_test::FramesInteraction scene(60 * 3);
    unit->OnFacilityInteraction(&scene);
    ASSERT_TRUE(unit->IsInInteraction());
    Set(ePlayerParam::Happiness, 0.1f);
    Set(ePlayerParam::Hunger, 0.1f);
    EXPECT_EQ(Watch(2.9),
              (std::vector<ePlayerParam>{ePlayerParam::Hunger, ePlayerParam::Undefined}));
    EXPECT_EQ(Watch(2.0), (std::vector<ePlayerParam>{ePlayerParam::Happiness}));
}
