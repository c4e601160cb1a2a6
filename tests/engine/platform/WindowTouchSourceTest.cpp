/*
 * Feeds a World scripted window events and checks what Input and Application report after each
 * step. The fixture installs an InputSystem on its World with a WindowTouchSource whose pump reads
 * from a queue. Frame queues one batch and steps once, so a batch stands for what the window
 * delivered in that frame, and the expectations after it describe that frame alone.
 */
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/WindowTouchSource.h"

#include <gtest/gtest.h>

#include <deque>

using namespace engine;

namespace {

// A window whose pump hands out one frame's events per poll.
class WindowTouchSourceTest : public ::testing::Test {
protected:
    WindowTouchSourceTest() {
        // The pump captures this; the constructor body runs after world and frames are built, so a
        // poll can reach the queue.
        InputSystem::Install(world).AddSource(
            std::make_shared<WindowTouchSource>(world, [this](std::vector<WindowEvent>& out) {
                // With nothing queued the poll adds no events; front() on an empty deque would be
                // undefined.
                if (frames.empty()) return;
                out.insert(out.end(), frames.front().begin(), frames.front().end());
                frames.pop_front();
            }));
    }
    void Frame(std::vector<WindowEvent> events) {
        frames.push_back(std::move(events));
        world.Step(1.0 / 60.0);
    }
    static WindowEvent Finger(WindowEventType type, int id, glm::vec2 at) {
        WindowEvent e;
        e.Type = type;
        e.FingerId = id;
        e.Position = at;
        return e;
    }
    static WindowEvent Key(WindowEventType type, const char* name, bool repeat = false) {
        WindowEvent e;
        e.Type = type;
        e.Key = name;
        e.Repeat = repeat;
        return e;
    }
    static WindowEvent Plain(WindowEventType type) {
        WindowEvent e;
        e.Type = type;
        return e;
    }

    World world;
    std::deque<std::vector<WindowEvent>> frames;
};

}  // namespace

TEST_F(WindowTouchSourceTest, TheMouseIsOneFingerWithItsPhasesFrameByFrame) {
    Frame({Finger(WindowEventType::FingerDown, 0, {100, 200})});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));

    // Two moves in one frame fold into one delta, measured from the previous frame's position:
    // (120, 170) - (100, 200) = (20, -30).
    Frame({Finger(WindowEventType::FingerMove, 0, {110, 180}),
           Finger(WindowEventType::FingerMove, 0, {120, 170})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -30));

    // A frame without events still has to update the phase, or a resting finger would go on
    // reading as Moved.
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A released touch stays listed for one frame as Ended, so the game can see the release, and
    // is gone in the next.
    Frame({Finger(WindowEventType::FingerUp, 0, {120, 170})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowTouchSourceTest, AKeyHeldLongEnoughToRepeatIsStillOnePress) {
    Frame({Key(WindowEventType::KeyDown, "AC Back")});
    EXPECT_TRUE(Input::GetKeyDown("AC Back"));
    EXPECT_TRUE(Input::GetKey("AC Back"));

    // Holding a key makes the window send KeyDown again, marked as a repeat. GetKeyDown must
    // ignore it, while GetKey stays true until KeyUp.
    Frame({Key(WindowEventType::KeyDown, "AC Back", true)});
    EXPECT_FALSE(Input::GetKeyDown("AC Back"));
    EXPECT_TRUE(Input::GetKey("AC Back"));

    Frame({Key(WindowEventType::KeyUp, "AC Back")});
    EXPECT_FALSE(Input::GetKey("AC Back"));
}

TEST_F(WindowTouchSourceTest, FocusBackgroundResizeAndCloseReachTheRun) {
    std::vector<std::string> seen;
    int owner = 0;
    Application::focusChanged().Add(&owner,
                                    [&](bool on) { seen.push_back(on ? "focus" : "blur"); });
    Application::pauseChanged().Add(&owner,
                                    [&](bool on) { seen.push_back(on ? "pause" : "resume"); });

    // Both events arrive in one batch, so the order in seen also shows that a batch is handled
    // front to back.
    Frame({Plain(WindowEventType::FocusLost), Plain(WindowEventType::Minimised)});
    Frame({Plain(WindowEventType::Restored), Plain(WindowEventType::FocusGained)});
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    WindowEvent resized = Plain(WindowEventType::Resized);
    resized.Size = {1080, 1920};
    Frame({resized});
    EXPECT_EQ(Input::screenSize(), glm::vec2(1080, 1920));
    EXPECT_FALSE(world.quitRequested());

    Frame({Plain(WindowEventType::Quit)});
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.exitCode(), 0);
}
