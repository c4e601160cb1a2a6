#include "game/tutorial/TutorialTestWorld.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/tutorial/CheckTutorialCommand.h"
#include "game/tutorial/S1_MoveAroundStep.h"
#include "game/tutorial/TutorialFlow.h"

#include "engine/core/Time.h"
#include "engine/inject/Signal.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

using namespace game;
using namespace game::testing;

namespace {

// A step whose script the test chooses; each N is a class of its own, so the
// model tells them apart as it tells the real step classes apart.
template <int N>
class TestStep : public ATutorialStep {
public:
    using Script = engine::Routine (*)(std::shared_ptr<TestStep>);
    // The model creates the steps itself, so a test can reach them only through these statics. The
    // script must be assigned before CheckTutorials, because InitStep reads it once; while it is
    // null the step just stays running until someone completes it.
    static inline Script script = nullptr;
    static inline int destroyed = 0;
    // Weak, so that looking at a step does not keep it alive; lock() gives null once the model and
    // the script have both dropped it.
    static inline std::weak_ptr<TestStep> last;
    static void Reset() {
        script = nullptr;
        destroyed = 0;
        last.reset();
    }

    // Publishes the step in last before running the script, since a script may finish the step
    // within this very call.
    void InitStep() override {
        auto self = std::static_pointer_cast<TestStep>(shared_from_this());
        last = self;
        if (script) Run(script(self));
    }
    // Counted per class, which lets a test prove that finishing a step tears it down once.
    void DestroyStep() override { ++destroyed; }

    using ATutorialStep::GetMarker;
    using ATutorialStep::Tutorial;
    using ATutorialStep::WaitMap;
    using ATutorialStep::WaitMapInstant;
    using ATutorialStep::WaitOtherSequence;

    // Frame on which the awaited map was seen; -1 means the wait never ended.
    int64_t doneFrame = -1;
    // Whether the model really named this step as the active sequence after it asked, which is not
    // a given while another step holds it.
    bool heldSequence = false;
};

// Takes the step by value, as the other scripts do: the coroutine frame then owns a share of it,
// so the step outlives every suspension even if the model has dropped it. With the sequence free
// the wait costs no frame, so it is taken inside CheckTutorials. It is released before the step
// completes.
template <int N>
engine::Routine HoldSequenceFor10Frames(std::shared_ptr<TestStep<N>> self) {
    co_await self->WaitOtherSequence();
    self->Tutorial()->SetAsCurrentSequence(self.get());
    self->heldSequence = self->Tutorial()->ActiveSequence() == self.get();
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame{};
    self->Tutorial()->ReleaseSequence(self.get());
    self->CompleteStep();
}

template <int N>
engine::Routine TakeSequenceWithoutWaiting(std::shared_ptr<TestStep<N>> self) {
    // One frame later the first step is already holding the sequence, so the request below is made
    // against a holder.
    co_await engine::NextFrame{};
    self->Tutorial()->SetAsCurrentSequence(self.get());
    self->heldSequence = self->Tutorial()->ActiveSequence() == self.get();
    // Releasing without being the holder must leave the real holder in place, which the test using
    // this script checks.
    self->Tutorial()->ReleaseSequence(self.get());
    self->CompleteStep();
}

template <int N>
engine::Routine WaitForFlats(std::shared_ptr<TestStep<N>> self) {
    co_await self->WaitMap(eMap::Flats);
    self->doneFrame = engine::Time::frameCount();
    self->CompleteStep();
}

template <int N>
engine::Routine WaitForFlatsEveryFrame(std::shared_ptr<TestStep<N>> self) {
    co_await self->WaitMapInstant(eMap::Flats);
    self->doneFrame = engine::Time::frameCount();
    self->CompleteStep();
}

// Completes only if the marker handed back through the shared request is the one the model itself
// returns. On a mismatch the step stays running and the test sees it as not completed.
template <int N>
engine::Routine WaitForUpgradeMarker(std::shared_ptr<TestStep<N>> self) {
    auto request = std::make_shared<MarkerRequest>(eTutorialMarkers::beggar_upgrade);
    co_await self->GetMarker(request);
    if (request->Result == self->Tutorial()->GetMarker(eTutorialMarkers::beggar_upgrade))
        self->CompleteStep();
}

class TutorialFlowTest : public ::testing::Test {
protected:
    // The statics outlive each fixture, so a script or counter left by one test would leak into
    // the next without this.
    void SetUp() override {
        TestStep<1>::Reset();
        TestStep<2>::Reset();
    }
    // Two test classes in place of the real flow, keyed as the last two steps.
    void UseTestFlow() {
        Tutorial()->TUTOR_FLOW = {
            TutorialFlowEntry::Of<TestStep<1>>(eTutorialSteps::s3_mansion_sleeping_manager),
            TutorialFlowEntry::Of<TestStep<2>>(eTutorialSteps::s3_mansion_new_area)};
    }
    std::shared_ptr<TutorialModel> Tutorial() { return game.Tutorial(); }

    TutorialTestWorld game;
};

}  // namespace

// The strict less-than rules out both a wrong order and a repeated step value; the set of types
// rules out one class being listed under two values. The last check ties the model's own default
// flow to the same length.
TEST_F(TutorialFlowTest, FlowListsEveryBuiltStepOnceInStepOrder) {
    const auto flow = TutorialFlow::Make();
    ASSERT_FALSE(flow.empty());
    std::set<std::type_index> classes;
    for (size_t i = 0; i < flow.size(); ++i) {
        classes.insert(flow[i].Type);
        if (i > 0) {
            EXPECT_LT(flow[i - 1].Step, flow[i].Step);
        }
    }
    EXPECT_EQ(classes.size(), flow.size());
    EXPECT_EQ(flow.front().Step, eTutorialSteps::s1_homeless_move_player_around);
    EXPECT_EQ(flow.front().Type, std::type_index(typeid(S1_MoveAroundStep)));
    EXPECT_EQ(Tutorial()->TUTOR_FLOW.size(), flow.size());
}

TEST_F(TutorialFlowTest, FreshSaveStartsEveryStepOfTheFlowAtOnce) {
    Tutorial()->CheckTutorials();
    const auto& running = Tutorial()->RunningSteps();
    ASSERT_EQ(running.size(), Tutorial()->TUTOR_FLOW.size());
    for (size_t i = 0; i < running.size(); ++i)
        EXPECT_EQ(std::type_index(typeid(*running[i])), Tutorial()->TUTOR_FLOW[i].Type);
    // Thirty frames are half a second, long enough for a wait that polls every quarter second to
    // look again.
    game.Step(30);
    // Nobody to guide yet: no player, no markers, so every step still waits.
    EXPECT_EQ(Tutorial()->RunningSteps().size(), Tutorial()->TUTOR_FLOW.size());
    EXPECT_TRUE(Tutorial()->CompletedSteps().empty());
}

TEST_F(TutorialFlowTest, EveryStepCompletedStartsNothing) {
    Tutorial()->CompleteTutorials();
    Tutorial()->CheckTutorials();
    EXPECT_TRUE(Tutorial()->RunningSteps().empty());
    EXPECT_TRUE(game.overlay->Spawned.empty());
}

TEST_F(TutorialFlowTest, CheckingAgainLeavesRunningStepsAlone) {
    Tutorial()->CheckTutorials();
    // A copy, not a reference, so the comparison is between the steps as they were and as they are
    // after the second check. The elements are compared by pointer, so a recreated step would show
    // up.
    const auto first = Tutorial()->RunningSteps();
    Tutorial()->CheckTutorials();
    EXPECT_EQ(Tutorial()->RunningSteps(), first);
}

TEST_F(TutorialFlowTest, StepFinishedTwiceIsRecordedAndReportedOnce) {
    UseTestFlow();
    Tutorial()->CheckTutorials();
    // The local shared pointer keeps the step alive after the model drops it, which makes the
    // second CompleteStep a call on a live object.
    auto step = TestStep<1>::last.lock();
    ASSERT_NE(step, nullptr);
    step->CompleteStep();
    step->CompleteStep();
    EXPECT_EQ(TestStep<1>::destroyed, 1);
    EXPECT_TRUE(step->IsReleased());
    EXPECT_EQ(Tutorial()->CompletedSteps(),
              std::vector<eTutorialSteps>{eTutorialSteps::s3_mansion_sleeping_manager});
    EXPECT_EQ(game.ReportedSteps(), std::vector<std::string>{"s3_mansion_sleeping_manager"});
    ASSERT_EQ(Tutorial()->RunningSteps().size(), 1u);
    EXPECT_EQ(Tutorial()->RunningSteps()[0], TestStep<2>::last.lock());
}

TEST_F(TutorialFlowTest, StepAlreadyInTheListIsNotAddedAgain) {
    UseTestFlow();
    Tutorial()->CheckTutorials();
    // The step is put in the completed list while it still runs. Finishing it must then tear it
    // down as usual but add no second entry.
    Tutorial()->MarkStepCompleted(eTutorialSteps::s3_mansion_new_area);
    TestStep<2>::last.lock()->CompleteStep();
    EXPECT_EQ(Tutorial()->CompletedSteps(),
              std::vector<eTutorialSteps>{eTutorialSteps::s3_mansion_new_area});
    EXPECT_EQ(TestStep<2>::destroyed, 1);
}

TEST_F(TutorialFlowTest, SecondStepWantingTheSequenceWaitsForTheFirstToRelease) {
    UseTestFlow();
    TestStep<1>::script = &HoldSequenceFor10Frames<1>;
    TestStep<2>::script = &HoldSequenceFor10Frames<2>;
    Tutorial()->CheckTutorials();
    auto first = TestStep<1>::last.lock();
    auto second = TestStep<2>::last.lock();
    // No frame has passed yet: the first script ran up to its first NextFrame inside
    // CheckTutorials, while the second is held in WaitOtherSequence.
    EXPECT_EQ(Tutorial()->ActiveSequence(), first.get());
    EXPECT_TRUE(first->heldSequence);
    game.Step(9);
    EXPECT_FALSE(second->heldSequence);
    // The tenth frame ends the first step's hold, and the second step takes the sequence within
    // that same frame, with no idle frame between them.
    game.Step();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_sleeping_manager));
    EXPECT_TRUE(second->heldSequence);
    EXPECT_EQ(Tutorial()->ActiveSequence(), second.get());
    game.Step(10);
    EXPECT_FALSE(Tutorial()->HasActiveSequence());
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_new_area));
}

TEST_F(TutorialFlowTest, SequenceIsNotALockAStepThatDoesNotWaitGoesOnWithoutIt) {
    UseTestFlow();
    TestStep<1>::script = &HoldSequenceFor10Frames<1>;
    TestStep<2>::script = &TakeSequenceWithoutWaiting<2>;
    Tutorial()->CheckTutorials();
    auto first = TestStep<1>::last.lock();
    auto second = TestStep<2>::last.lock();
    // One frame is enough for the second step to run to its end, although the first still has nine
    // frames to hold.
    game.Step();
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_new_area));
    EXPECT_FALSE(second->heldSequence);
    EXPECT_EQ(Tutorial()->ActiveSequence(), first.get());
}

TEST_F(TutorialFlowTest, WaitMapPollsEveryQuarterSecondAndWaitMapInstantEveryFrame) {
    UseTestFlow();
    TestStep<1>::script = &WaitForFlats<1>;
    TestStep<2>::script = &WaitForFlatsEveryFrame<2>;
    // Taken before the steps start, so both counts include the three frames before the map loads.
    // The per-frame wait sees the map on the next frame, 3 + 1 = 4. The polling wait looked at the
    // start and looks again after 0.25 s, which at 60 frames a second is frame 15.
    const int64_t start = engine::Time::frameCount();
    Tutorial()->CheckTutorials();
    auto polled = TestStep<1>::last.lock();
    auto instant = TestStep<2>::last.lock();
    game.Step(3);
    game.Get<MapsModel>()->SetLoadedMap(eMap::Flats);
    game.StepUntil([&] { return Tutorial()->RunningSteps().empty(); }, 60);
    EXPECT_EQ(instant->doneFrame - start, 4);
    EXPECT_EQ(polled->doneFrame - start, 15);
}

TEST_F(TutorialFlowTest, GetMarkerChecksAtOnceAndFindsTheFirstRegistered) {
    TutorialMarker* first = game.SpawnMarker(eTutorialMarkers::beggar_upgrade, {1, 0, 0});
    game.SpawnMarker(eTutorialMarkers::beggar_upgrade, {2, 0, 0});
    // Markers register when they start, not when they are spawned, so without this frame the step
    // would find none and have to wait.
    game.Step();
    UseTestFlow();
    TestStep<1>::script = &WaitForUpgradeMarker<1>;
    Tutorial()->CheckTutorials();
    EXPECT_EQ(Tutorial()->GetMarker(eTutorialMarkers::beggar_upgrade), first);
    // Found and finished within the call; the finished step is let go.
    EXPECT_TRUE(Tutorial()->IsCompleted(eTutorialSteps::s3_mansion_sleeping_manager));
    EXPECT_EQ(TestStep<1>::last.lock(), nullptr);
}

TEST_F(TutorialFlowTest, CheckTutorialCommandStartsThePendingSteps) {
    class StartSignal : public engine::Signal<> {};
    UseTestFlow();
    engine::Context& context = game.AddContext("GameContext", [](engine::Context& c) {
        c.Bind<StartSignal>().ToSingleton();
        c.commandBinder().Bind<StartSignal>().To<CheckTutorialCommand>().InSequence();
    });
    // The command runs inside the dispatch: both steps exist on the next line without a frame
    // being stepped.
    context.GetInstance<StartSignal>()->Dispatch();
    EXPECT_EQ(Tutorial()->RunningSteps().size(), 2u);
    EXPECT_NE(TestStep<2>::last.lock(), nullptr);
}
