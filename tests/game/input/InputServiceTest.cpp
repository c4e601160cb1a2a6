/*
 * Feeds scripted fingers and keys into an input service and checks the two state machines it runs,
 * one for a single touch and one for a two-finger pinch, together with clicks and the back button.
 * The fixture subscribes to the service's events and records them in lists, while Frame advances
 * the world by one step and returns the touch state. Input queued between two steps is seen by the
 * next one, so the order of Down, Up and Frame calls defines each scenario. A lifted finger still
 * counts in the frame of its release, which is why an ending shows up one frame later.
 */
#include "game/input/InputService.h"

#include "InputTestSupport.h"
#include "game/core/Signals.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using namespace game::testing;

namespace {

class InputServiceTest : public ::testing::Test {
protected:
    // The screen is 720 pixels wide, which is the divisor in the pinch deltas expected further
    // down.
    void SetUp() override {
        engine::Input::SetScreenSize({720, 1280});
        engine::InputSystem::Install(world);
        service = world.CreateObject("InputService")->AddComponent<InputService>();
        service->OnTouchStateUpdate.Add(this,
                                        [this] { touchChanges.push_back(service->TouchState()); });
        service->OnTouchMoveProgress.Add(this, [this] { ++touchMoves; });
        service->OnPinchStateUpdate.Add(this,
                                        [this] { pinchChanges.push_back(service->PinchState()); });
        service->OnTryClick.Add(this, [this](ClickInfo c) { clicks.push_back(c); });
    }
    // Steps one frame and returns the touch state after it.
    InputState Frame() {
        world.Step(FRAME);
        return service->TouchState();
    }
    // Only the panel gets the layer; the canvas above it keeps its own. The panel covers 100 units
    // to each side of its centre.
    engine::Object* UiPanelOnLayer(int layer, glm::vec2 center) {
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* panel = Panel(world, canvas, center, {200, 200});
        panel->SetLayer(layer);
        return panel;
    }

    engine::World world;
    InputService* service = nullptr;
    std::vector<InputState> touchChanges;
    std::vector<InputState> pinchChanges;
    std::vector<ClickInfo> clicks;
    int touchMoves = 0;
};

using S = InputState;

TEST_F(InputServiceTest, TouchRunsBeginProgressEndedNoneAndClicksOnEnded) {
    Down(0, {100, 100});
    EXPECT_EQ(Frame(), S::Begin);
    EXPECT_EQ(Frame(), S::Progress);
    Move(0, {120, 140});
    EXPECT_EQ(Frame(), S::Progress);
    Up(0, {130, 150});
    EXPECT_EQ(Frame(), S::Progress);  // the released finger is still counted in its last frame
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_EQ(Frame(), S::None);

    EXPECT_EQ(touchChanges, (std::vector<S>{S::Begin, S::Progress, S::Ended, S::None}));
    // Progress is recorded once as a state change, but the move event fires for each of the three
    // frames spent in it. The click lasts from Begin in frame 1 to Ended in frame 5, hence four
    // frame lengths.
    EXPECT_EQ(touchMoves, 3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].ClickStart, glm::vec2(100, 100));
    EXPECT_EQ(clicks[0].ClickEnd, glm::vec2(130, 150));
    EXPECT_NEAR(clicks[0].ClickTimeDelta, 4 * FRAME, 1e-5);
    EXPECT_EQ(service->LastScreenTouchPosition(), glm::vec2(100, 100));
    EXPECT_EQ(service->LastScreenReleasePosition(), glm::vec2(130, 150));
}

// Press and release arrive before the same step, so the touch goes from Begin to Ended without
// Progress and no move event is raised.
TEST_F(InputServiceTest, OneFrameTapClicksWithADeltaOfOneFrame) {
    Down(0, {300, 400});
    Up(0, {300, 400});
    EXPECT_EQ(Frame(), S::Begin);
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_EQ(Frame(), S::None);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0].ClickTimeDelta, FRAME, 1e-5);
    EXPECT_EQ(touchMoves, 0);
}

TEST_F(InputServiceTest, FingerDownRightAfterEndedGoesStraightToBegin) {
    Down(0, {300, 400});
    Up(0, {300, 400});
    Frame();
    EXPECT_EQ(Frame(), S::Ended);
    Down(0, {310, 410});
    // The new finger is already down when the machine leaves Ended, so None is skipped and the
    // touch position is taken afresh.
    EXPECT_EQ(Frame(), S::Begin);
    EXPECT_EQ(touchChanges, (std::vector<S>{S::Begin, S::Ended, S::Begin}));
    EXPECT_EQ(service->LastScreenTouchPosition(), glm::vec2(310, 410));
}

struct OverUiCase {
    const char* name;
    int layer;
    bool blocked;
};

class InputServiceOverUiTest : public InputServiceTest,
                               public ::testing::WithParamInterface<OverUiCase> {};

TEST_P(InputServiceOverUiTest, SequenceBegunOverUiLayersIsKeptFromBothMachinesUntilAllFingersLift) {
    const OverUiCase c = GetParam();
    UiPanelOnLayer(c.layer, {200, 200});
    S none = S::None;
    Down(0, {200, 200});
    EXPECT_EQ(Frame(), c.blocked ? none : S::Begin);
    Down(1, {600, 1000});
    Frame();
    EXPECT_EQ(service->PinchState(), c.blocked ? none : S::Begin);
    Up(0, {200, 200});
    Frame();
    Frame();  // only the finger off the panel is left, but its sequence began over the panel
    EXPECT_EQ(service->TouchState(), c.blocked ? none : S::Begin);
    Up(1, {600, 1000});
    // In the unblocked cases a touch is still running: it needs Progress, Ended and None before a
    // frame without fingers is certain. Without this the next press could join the old sequence.
    for (int i = 0; i < 4; ++i) Frame();
    // This holds in both kinds of case, for different reasons: a blocked sequence is never seen,
    // and an unblocked one had its click broken by the second finger.
    EXPECT_TRUE(clicks.empty());

    Down(0, {600, 1000});  // a new sequence off the panel is seen
    Up(0, {600, 1000});
    EXPECT_EQ(Frame(), S::Begin);
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_EQ(clicks.size(), 1u);
}

// The last two cases show that a panel on another layer does not block, so the layer decides and
// not the mere presence of UI. The lambda supplies the test name suffixes, which must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layers, InputServiceOverUiTest,
    ::testing::Values(OverUiCase{"UiLayer", InputService::UI_LAYER, true},
                      OverUiCase{"DebugOverlayLayer", InputService::DEBUG_OVERLAY_LAYER, true},
                      OverUiCase{"DefaultLayer", 0, false}, OverUiCase{"Layer6", 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputServiceTest, SecondFingerEndsTheTouchStartsThePinchAndBreaksTheClick) {
    Down(0, {100, 100});
    Frame();
    EXPECT_EQ(Frame(), S::Progress);
    Down(1, {400, 400});
    // One frame moves both machines: the touch ends as the pinch begins.
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_EQ(service->PinchState(), S::Begin);
    Up(1, {400, 400});
    Frame();
    EXPECT_EQ(Frame(), S::Begin);  // one finger again: a new touch, but the click stays broken
    Up(0, {100, 100});
    Frame();
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_TRUE(clicks.empty());
    Frame();

    Down(0, {200, 200});  // after a frame without fingers clicks come back
    Up(0, {200, 200});
    Frame();
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InputServiceTest, PinchDeltaIsZeroAtFirstThenThePerFrameChange) {
    Down(0, {260, 640});
    Down(1, {460, 640});
    world.Step(FRAME);
    EXPECT_EQ(service->PinchState(), S::Begin);
    EXPECT_FLOAT_EQ(service->PinchDelta(), 0.0f);
    struct Step {
        float left, right, delta;
    } steps[] = {
        {270, 450, 20.0f / 720},    // closing by 20 px
        {280, 440, 20.0f / 720},    // again 20, not 40 since the start
        {200, 520, -160.0f / 720},  // spreading
    };
    // The delta is the previous distance minus the current one, divided by 720, so closing is
    // positive. The fingers start 200 pixels apart and go to 180, 160 and 320, which gives 20, 20
    // and -160.
    for (const Step& s : steps) {
        Move(0, {s.left, 640});
        Move(1, {s.right, 640});
        world.Step(FRAME);
        EXPECT_EQ(service->PinchState(), S::Progress);
        EXPECT_NEAR(service->PinchDelta(), s.delta, 1e-6);
    }
}

TEST_F(InputServiceTest, PinchBegunAgainFromEndedKeepsItsPositionsNormalisedOnce) {
    Down(0, {260, 640});
    Down(1, {460, 640});
    world.Step(FRAME);
    world.Step(FRAME);
    Up(1, {460, 640});
    world.Step(FRAME);
    world.Step(FRAME);
    EXPECT_EQ(service->PinchState(), S::Ended);
    Down(1, {460, 640});
    world.Step(FRAME);
    EXPECT_EQ(service->PinchState(), S::Begin);
    // The fingers are again 200 pixels apart, about 0.278 of the width. If kept positions were
    // scaled a second time, old and new distance would differ and the delta would not be zero.
    EXPECT_NEAR(service->PinchDelta(), 0.0f, 1e-6);
}

TEST_F(InputServiceTest, ThreeFingersEndBothMachines) {
    Down(0, {100, 100});
    Frame();
    Frame();
    Down(1, {200, 200});
    EXPECT_EQ(Frame(), S::Ended);
    EXPECT_EQ(Frame(), S::None);
    EXPECT_EQ(service->PinchState(), S::Progress);
    Down(2, {300, 300});
    // A third finger fits neither machine: the touch stays at None and the pinch ends. With all
    // three still held, the remaining frames check that neither starts again.
    EXPECT_EQ(Frame(), S::None);
    EXPECT_EQ(service->PinchState(), S::Ended);
    Frame();
    EXPECT_EQ(service->PinchState(), S::None);
    Frame();
    EXPECT_EQ(service->TouchState(), S::None);
    EXPECT_EQ(service->PinchState(), S::None);
}

TEST_F(InputServiceTest, BackKeyDispatchesOncePerPress) {
    // The signal is still null at this point, and a press must pass without failing.
    Frame();  // without a signal the key does nothing
    KeyDown("Escape");
    Frame();

    service->BackButtonPressedSignal = std::make_shared<BackButtonPressedSignal>();
    int dispatched = 0;
    service->BackButtonPressedSignal->AddListener(this, [&] { ++dispatched; });
    KeyUp("Escape");
    Frame();
    KeyDown("Escape");
    Frame();
    Frame();  // held: no repeat
    EXPECT_EQ(dispatched, 1);
    KeyUp("Escape");
    KeyDown("AC Back");
    Frame();
    EXPECT_EQ(dispatched, 2);
    KeyUp("AC Back");
    // Both keys go down before the same step, along with a finger, and still count as one press.
    // The release of "AC Back" falls into that step too and does not hide the new press.
    KeyDown("Escape");
    KeyDown("AC Back");
    Down(0, {10, 10});
    Frame();
    EXPECT_EQ(dispatched, 3);
}

}  // namespace
