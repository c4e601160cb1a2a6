/*
 * Pushes SDL events into the queue and checks the WindowEvents that PollEvents turns them into,
 * along with the size and driver of an offscreen window. The fixture opens the window and empties
 * the queue, so a test sees what it pushed itself. Mouse and touch both come out as finger events
 * in window pixels, told apart by finger id.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.Offscreen = true;
        options.VSync = false;
        std::string error;
        window = Window::Create(options, &error);
        // On a machine where no window can be opened the test is skipped, and its body does not
        // run with a null window.
        if (!window) GTEST_SKIP() << "no window here (" << error << ")";
        // Opening a window can queue events of its own, which would upset the exact counts below.
        Drain();
    }

    void Drain() {
        std::vector<WindowEvent> ignored;
        window->PollEvents(ignored);
    }

    std::vector<WindowEvent> Poll() {
        std::vector<WindowEvent> events;
        window->PollEvents(events);
        return events;
    }

    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it. A failed
    // ASSERT leaves this helper only, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position must go into the member that belongs to the event
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }

    // Touch positions are fractions of the window from 0 to 1, unlike the mouse's pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }

    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitByDefault) {
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(window->VideoDriver(), "offscreen");
}

TEST_F(WindowTest, TheMouseActsAsFingerZeroWhileHeld) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // not held: no finger
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 15, 25);
    Mouse(SDL_MOUSEBUTTONUP, 16, 26);
    Mouse(SDL_MOUSEMOTION, 30, 30);
    // SDL marks mouse events it makes from touches with this id. They are dropped, or one touch
    // would count as two fingers.
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch posing as the mouse
    const auto events = Poll();
    // Of the six events pushed, the moves before the press and after the release and the touch
    // copy leave nothing behind.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Type, WindowEventType::FingerDown);
    EXPECT_EQ(events[0].Position, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(events[1].Type, WindowEventType::FingerMove);
    EXPECT_EQ(events[1].Position, glm::vec2(15.0f, 25.0f));
    EXPECT_EQ(events[2].Type, WindowEventType::FingerUp);
    // Id 0 belongs to the mouse; touches are numbered from 1.
    for (const WindowEvent& e : events) EXPECT_EQ(e.FingerId, 0);
}

TEST_F(WindowTest, TouchFingersGetSmallIdsKeptUntilUp) {
    Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 42, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f);  // never went down here
    Finger(SDL_FINGERDOWN, 555, 0.0f, 1.0f);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].FingerId, 1);
    // 0.5 of 720 is 360 and 0.25 of 1280 is 320.
    EXPECT_EQ(events[0].Position, glm::vec2(360.0f, 320.0f));
    EXPECT_EQ(events[1].FingerId, 2);
    EXPECT_EQ(events[2].Type, WindowEventType::FingerMove);
    EXPECT_EQ(events[2].FingerId, 1);
    EXPECT_EQ(events[3].Type, WindowEventType::FingerUp);
    EXPECT_EQ(events[3].FingerId, 1);
    EXPECT_EQ(events[4].FingerId, 2);
    // Both earlier fingers have been lifted by now, so the new one gets 1 again. The motion of
    // finger 7, which had no press, neither produced an event nor used up an id.
    EXPECT_EQ(events[5].FingerId, 1);
    EXPECT_EQ(events[5].Position, glm::vec2(0.0f, 1280.0f));
}

TEST_F(WindowTest, KeysAreReportedByName) {
    Key(SDLK_ESCAPE);
    Key(SDLK_w);
    Key(SDLK_LEFT);
    Key(SDLK_AC_BACK);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].Key, "Escape");
    // The name is the key's label, so the code for a small w reads as a capital.
    EXPECT_EQ(events[1].Key, "W");
    EXPECT_EQ(events[2].Key, "Left");
    EXPECT_EQ(events[3].Key, "AC Back");
    EXPECT_EQ(events[0].Type, WindowEventType::KeyDown);
}

TEST_F(WindowTest, WindowHappeningsAndQuitComeThrough) {
    struct Case {
        Uint8 Sdl;
        WindowEventType Expected;
    };
    for (const Case& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, WindowEventType::FocusLost},
                          Case{SDL_WINDOWEVENT_FOCUS_GAINED, WindowEventType::FocusGained},
                          Case{SDL_WINDOWEVENT_MINIMIZED, WindowEventType::Minimised},
                          Case{SDL_WINDOWEVENT_RESTORED, WindowEventType::Restored}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.Sdl;
        Push(e);
        // Polled inside the loop, so a leftover from one case would spoil the count of the next.
        const auto events = Poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type, c.Expected);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    const auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Type, WindowEventType::Quit);
}

TEST_F(WindowTest, ResizingReportsTheNewSize) {
    window->SetSize(400, 600);
    bool resized = false;
    // A resize may bring other events as well, so this looks for Resized among them instead of
    // counting. Should several come, all must carry the final size.
    for (const WindowEvent& e : Poll()) {
        if (e.Type == WindowEventType::Resized) {
            resized = true;
            EXPECT_EQ(e.Size, glm::ivec2(400, 600));
        }
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(400, 600));
}

}  // namespace
}  // namespace engine
