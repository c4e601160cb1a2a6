/*
 * Checks the service that calls subscribers each frame from three lists: unscaled, scaled and
 * late. Probes append their names to a shared log, and Frame clears it, steps the world once and
 * returns the call order. Most cases change a list between frames or in the middle of a pass,
 * which shows that subscriptions live in slots: removal leaves a gap and a new subscriber fills
 * the lowest one. The service also relays application focus, pause and quit events.
 */
#include "game/core/GameUpdateProviderService.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Callback = GameUpdateProviderService::Callback;

// Global so that probes and engine components write to one sequence, which lets their order be
// compared.
std::vector<std::string> g_calls;

// A subscriber; `during` runs inside its first call, to change the lists
// while a pass is under way.
struct Probe {
    std::string Name;
    std::function<void()> During;
    float LastDelta = 0;

    void Tick(float delta) {
        g_calls.push_back(Name);
        LastDelta = delta;
        // The action is taken out of the field before it runs, so it happens once and later frames
        // only log.
        if (During) std::exchange(During, nullptr)();
    }
    void Other(float) { g_calls.push_back(Name + ".Other"); }
    // The callback holds this probe's address, so a subscribed probe must not be moved or copied
    // elsewhere.
    Callback AsCallback() { return Callback::Bind<&Probe::Tick>(this); }
};

Probe Named(const char* name) {
    Probe p;
    p.Name = name;
    return p;
}

// Logs its own phases, to place the service's passes in the frame.
class PhaseProbe : public engine::Component {
protected:
    void Update() override { g_calls.push_back("component Update"); }
    void LateUpdate() override { g_calls.push_back("component LateUpdate"); }
};

class GameUpdateProviderServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        service = world.CreateObject("Service")->AddComponent<GameUpdateProviderService>();
    }
    std::vector<std::string> Frame() {
        g_calls.clear();
        world.Step(1.0 / 60.0);
        return g_calls;
    }

    engine::World world;
    GameUpdateProviderService* service = nullptr;
    Probe a = Named("a"), b = Named("b"), c = Named("c"), d = Named("d");
};

using Calls = std::vector<std::string>;

TEST_F(GameUpdateProviderServiceTest, ACallbackRemovedBeforeItsTurnIsSkippedInThatPass) {
    service->Subscribe(a.AsCallback());
    service->Subscribe(b.AsCallback());
    // a runs first and removes b while the pass is still under way, so b is skipped in that same
    // frame.
    a.During = [&] { service->Unsubscribe(b.AsCallback()); };
    EXPECT_EQ(Frame(), (Calls{"a"}));
    EXPECT_EQ(Frame(), (Calls{"a"}));
}

TEST_F(GameUpdateProviderServiceTest, ACallbackAddedBeyondThePassRunsFromTheNextFrame) {
    service->Subscribe(a.AsCallback());
    // No slot is free, so c goes after the end of the running pass and waits for the next frame.
    a.During = [&] { service->Subscribe(c.AsCallback()); };
    EXPECT_EQ(Frame(), (Calls{"a"}));
    EXPECT_EQ(Frame(), (Calls{"a", "c"}));
}

TEST_F(GameUpdateProviderServiceTest, ACallbackAddedIntoAnEmptiedSlotAheadRunsInTheSamePass) {
    service->Subscribe(a.AsCallback());
    service->Subscribe(b.AsCallback());
    service->Subscribe(c.AsCallback());
    service->Unsubscribe(b.AsCallback());
    // b's removal left slot 1 empty. While slot 0 is running, d takes slot 1, which the pass has
    // yet to reach, so d runs at once and before c.
    a.During = [&] { service->Subscribe(d.AsCallback()); };
    EXPECT_EQ(Frame(), (Calls{"a", "d", "c"}));
}

TEST_F(GameUpdateProviderServiceTest,
       SubscribingFillsTheLowestEmptySlotSoLiveCallbacksKeepTheirPlace) {
    service->Subscribe(a.AsCallback());
    service->Subscribe(b.AsCallback());
    service->Subscribe(c.AsCallback());
    // Slots 0 and 2 become free while b keeps slot 1. d takes slot 0 and a takes slot 2, giving d,
    // b, a.
    service->Unsubscribe(a.AsCallback());
    service->Unsubscribe(c.AsCallback());
    service->Subscribe(d.AsCallback());
    service->Subscribe(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{"d", "b", "a"}));
}

TEST_F(GameUpdateProviderServiceTest, TheSameCallbackTwiceRunsTwiceUnlessReplaced) {
    service->Subscribe(a.AsCallback());
    service->Subscribe(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{"a", "a"}));

    // Passing true removes both earlier entries before adding one, so a single call remains.
    service->Subscribe(a.AsCallback(), true);
    EXPECT_EQ(Frame(), (Calls{"a"}));

    service->Subscribe(a.AsCallback());
    // Two entries exist again at this point, and one Unsubscribe removes both.
    service->Unsubscribe(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{}));
}

TEST_F(GameUpdateProviderServiceTest, CallbacksAreEqualOnlyWithTheSameFunctionAndTarget) {
    service->Subscribe<&Probe::Tick>(&a);
    service->Subscribe<&Probe::Other>(&a);
    service->Subscribe<&Probe::Tick>(&b);
    // Only the pair of Tick and a is removed. The same target with another function, and the same
    // function on another target, both stay.
    service->Unsubscribe<&Probe::Tick>(&a);
    EXPECT_EQ(Frame(), (Calls{"a.Other", "b"}));
}

TEST_F(GameUpdateProviderServiceTest, ListsRunUnscaledThenScaledThenLateAfterEveryUpdate) {
    // This object is created after the service, so its Update follows the service's first two
    // passes. The late pass still comes after that Update and before the component's LateUpdate.
    world.CreateObject("Later")->AddComponent<PhaseProbe>();
    service->TimeScale = 0.5f;
    // Subscribed in the reverse of the expected order, so the result can only come from the order
    // of the lists.
    service->Subscribe_Late(c.AsCallback());
    service->Subscribe(b.AsCallback());
    service->Subscribe_Unscaled(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{"a", "b", "component Update", "c", "component LateUpdate"}));
    // The service's own scale of 0.5 halves the delta for the scaled and late lists and leaves the
    // unscaled one at 1/60.
    EXPECT_FLOAT_EQ(a.LastDelta, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(b.LastDelta, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(c.LastDelta, 0.5f / 60.0f);
}

TEST_F(GameUpdateProviderServiceTest, EachListKeepsItsOwnSubscriptions) {
    service->Subscribe_Unscaled(a.AsCallback());
    service->Subscribe_Late(a.AsCallback());
    // a was never in the scaled list, so this must do nothing, and above all must not touch the
    // other two lists.
    service->Unsubscribe(a.AsCallback());
    service->Unsubscribe_Late(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{"a"}));
    service->Unsubscribe_Unscaled(a.AsCallback());
    EXPECT_EQ(Frame(), (Calls{}));
}

TEST_F(GameUpdateProviderServiceTest, RelaysFocusPauseAndQuitWhileItLives) {
    std::vector<std::string> got;
    // Only its address matters: it is the key under which the handlers are registered.
    int owner = 0;
    service->OnFocus.Add(&owner, [&](bool focus) { got.push_back(focus ? "focus" : "blur"); });
    service->OnPause.Add(&owner, [&](bool pause) { got.push_back(pause ? "pause" : "resume"); });
    service->OnQuit.Add(&owner, [&] { got.push_back("quit"); });
    engine::Application::focusChanged().Raise(false);
    engine::Application::pauseChanged().Raise(true);
    engine::Application::pauseChanged().Raise(false);
    engine::Application::quitting().Raise();
    EXPECT_EQ(got, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));

    // The application events are static and outlive the world. A count of zero shows that the
    // destroyed service left no focus handler pointing at itself.
    engine::Object::Destroy(&service->object());
    world.Step(1.0 / 60.0);
    EXPECT_EQ(engine::Application::focusChanged().Count(), 0u);
}

}  // namespace
}  // namespace game
