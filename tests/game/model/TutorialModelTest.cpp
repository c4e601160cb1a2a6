/*
 * Checks the tutorial's bookkeeping: completed and pending steps, the single active sequence and
 * the registered markers. Completed steps live in the save record and survive a restart, and
 * pending ones are those of the fixed flow that are not yet completed. Sequences and markers are
 * handed over as plain pointers, and the tests follow which pointer the model holds or returns.
 */
#include "game/model/ITutorialMarker.h"
#include "game/model/TutorialModel.h"
#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

// The least a marker needs for lookup: a type and an object with a transform.
class TestMarker : public ITutorialMarker {
public:
    // Creates its object in the current world, so a world has to exist first. The class keeps a
    // plain pointer and does not destroy the object itself.
    explicit TestMarker(eTutorialMarkers type)
        : _type(type), _object(engine::World::Current().CreateObject("Marker")) {}
    eTutorialMarkers MarkerType() const override { return _type; }
    engine::Transform& MarkerTransform() override { return _object->transform(); }
    void Trigger() override {}

private:
    eTutorialMarkers _type;
    engine::Object* _object;
};

class TutorialModelTest : public ::testing::Test {
protected:
    std::shared_ptr<TutorialModel> Tutorial() { return run.Get<TutorialModel>(); }
    GameTestWorld run;
};

}  // namespace

TEST_F(TutorialModelTest, FreshSaveLeavesEveryStepPending) {
    EXPECT_TRUE(Tutorial()->CompletedSteps().empty());
    const auto pending = Tutorial()->PendingSteps();
    ASSERT_EQ(pending.size(), 11u);
    EXPECT_EQ(pending.front(), eTutorialSteps::s1_homeless_move_player_around);
    EXPECT_EQ(pending.back(), eTutorialSteps::s3_mansion_new_area);
}

TEST_F(TutorialModelTest, CompletedStepIsAddedOnceSavedAndReported) {
    Tutorial()->MarkStepCompleted(eTutorialSteps::s1_homeless_collect_money);
    // Repeating the step must leave a single entry in the list.
    Tutorial()->MarkStepCompleted(eTutorialSteps::s1_homeless_collect_money);
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_collect_money));
    EXPECT_FALSE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_start_processing));
    EXPECT_EQ(Tutorial()->CompletedSteps(),
              std::vector<eTutorialSteps>{eTutorialSteps::s1_homeless_collect_money});
    ASSERT_FALSE(run.sink->Written().empty());
    // The step is reported by name and by its enum number, 2, both as text. The time is 0.0
    // because no frame has run yet.
    EXPECT_EQ(
        run.sink->Written().back(),
        R"({"event":"tutorial","params":{"step":"s1_homeless_collect_money","step_number":"2","time":"0.0"}})");
    run.Step(60);
    EXPECT_EQ(run.Stored(TutorialModelSave::Key), R"({"CompletedSteps":[2],"FreshSave":false})");
    // Steps are read from the store after a restart, so the 60 frames that write them have to come
    // first. One of 11 is completed, which leaves 10 pending.
    run.Restart();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s1_homeless_collect_money));
    EXPECT_EQ(Tutorial()->PendingSteps().size(), 10u);
}

TEST_F(TutorialModelTest, SkippingAddsTheMissingStepsInFlowOrder) {
    // A later step is completed first, so the list keeps the order of completion: this step stays
    // at the front and the other ten follow in flow order, without a second entry for it.
    Tutorial()->MarkStepCompleted(eTutorialSteps::s2_flats_introduction);
    Tutorial()->CompleteTutorials();
    const auto& done = Tutorial()->CompletedSteps();
    ASSERT_EQ(done.size(), 11u);
    EXPECT_EQ(done[0], eTutorialSteps::s2_flats_introduction);
    EXPECT_EQ(done[1], eTutorialSteps::s1_homeless_move_player_around);
    EXPECT_EQ(done[10], eTutorialSteps::s3_mansion_new_area);
    EXPECT_TRUE(Tutorial()->PendingSteps().empty());
}

TEST_F(TutorialModelTest, SequenceGoesToTheFirstAskerAndOnlyItCanRelease) {
    auto* first = reinterpret_cast<const ITutorialStep*>(0x10);
    auto* second = reinterpret_cast<const ITutorialStep*>(0x20);
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    Tutorial()->SetAsCurrentSequence(first);
    // Ignored while another sequence is active; the holder keeps its place until it releases it
    // itself.
    Tutorial()->SetAsCurrentSequence(second);
    EXPECT_EQ(Tutorial()->ActiveSequence(), first);
    Tutorial()->ReleaseSequence(second);
    EXPECT_TRUE(Tutorial()->HasActiveSequence());
    Tutorial()->ReleaseSequence(first);
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
}

TEST_F(TutorialModelTest, MarkerLookupGivesTheFirstRegistered) {
    TestMarker a(eTutorialMarkers::beggar_collect), b(eTutorialMarkers::beggar_collect),
        c(eTutorialMarkers::facility_happiness);
    Tutorial()->AddMarker(&a);
    Tutorial()->AddMarker(&b);
    Tutorial()->AddMarker(&c);
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_collect), &a);
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::facility_happiness), &c);
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::flats_wc), nullptr);
    // Once the first marker is gone, the next one registered with the same type takes over.
    Tutorial()->RemoveMarker(&a);
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_collect), &b);
}
