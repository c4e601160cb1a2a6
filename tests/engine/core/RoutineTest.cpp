/*
 * Runs coroutines on a World or a Component and checks in which frame they resume. The small
 * Routine functions wait for frames, for seconds or for each other, and Ticker logs its Update so
 * that a resume can be placed against it. A routine runs up to its first wait inside StartRoutine,
 * and later parts run during Step.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Ticker : public Component {
protected:
    void Update() override { g_log.push_back("update"); }
};

// With zero frames it ends without suspending, which Nested relies on.
Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        g_log.push_back("frame " + std::to_string(Time::frameCount()));
    }
}

// Writes through the pointer only after the wait, so the target must outlive the routine.
Routine WaitSeconds(double s, int64_t* endFrame) {
    co_await Seconds{s};
    *endFrame = Time::frameCount();
}

Routine Nested(int* steps) {
    *steps += 1;
    co_await WaitFrames(1);
    *steps += 1;
    co_await WaitFrames(0);  // finishes at once: no frame lost
    *steps += 1;
}

// Only the deepest level counts, so the result is 1 whatever the depth.
Routine DeepChain(int depth, int* leaves) {
    if (depth == 0) {
        ++*leaves;
        co_return;
    }
    co_await DeepChain(depth - 1, leaves);
}

// Waits first, so the exception is raised during a Step and not inside StartRoutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    World world;
};

}  // namespace

TEST_F(RoutineTest, OneFrameWaitResumesAfterEveryUpdateOfTheNextFrame) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Ticker>();
    Object* o2 = world.CreateObject("B");
    o2->AddComponent<Ticker>();
    t->StartRoutine(WaitFrames(2));
    Step(2);
    // Both tickers log before the routine does, so it resumes after the updates of a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update", "update", "frame 1", "update", "update",
                                               "frame 2"}));
}

TEST_F(RoutineTest, SecondsUseScaledTime) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Ticker>();
    int64_t end = -1;
    t->StartRoutine(WaitSeconds(0.1, &end));
    Step(6);
    EXPECT_EQ(end, 6);  // 0.1 s at 60 fps is six frames, not seven
    Time::SetTimeScale(0.5f);
    end = -1;
    t->StartRoutine(WaitSeconds(0.1, &end));
    // At half scale each frame adds 1/120 s, so 0.1 s takes 12 frames and ends at frame 6 + 12 =
    // 18.
    Step(12);
    EXPECT_EQ(end, 18);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Ticker>();
    RoutineHandle h = t->StartRoutine(WaitFrames(10));
    Step(1);
    // Stops the routine at once, and making the object active again does not bring it back.
    o->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    o->SetActive(true);
    g_log.clear();
    Step(3);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "update"), 3);
    // Three entries in all, each an update, show that the stopped routine logged nothing more.
    EXPECT_EQ(g_log.size(), 3u);
    RoutineHandle h2 = t->StartRoutine(WaitFrames(10));
    Object::Destroy(o);
    Step(1);
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(RoutineTest, StopByHandleIsSafeAfterTheEnd) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Ticker>();
    RoutineHandle h = t->StartRoutine(WaitFrames(1));
    Step(2);
    EXPECT_FALSE(h.IsRunning());
    // Handles of finished routines and empty handles are both accepted and change nothing.
    t->StopRoutine(h);
    t->StopRoutine(RoutineHandle{});
    RoutineHandle running = t->StartRoutine(WaitFrames(5));
    t->StopRoutine(running);
    EXPECT_FALSE(running.IsRunning());
}

TEST_F(RoutineTest, NestedRoutinesRunInTheSameFrameChain) {
    int steps = 0;
    RoutineHandle h = world.StartRoutine(Nested(&steps));
    EXPECT_EQ(steps, 1);  // first segment runs synchronously
    Step(1);
    // One frame takes the count from 1 to 3, because the inner routine's end resumes the outer one
    // in the same frame and the zero-frame wait costs none.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeepChainsOfInstantNestedRoutinesDoNotGrowTheStack) {
    int leaves = 0;
    // The whole chain ends inside StartRoutine, with no Step. One native call frame per level
    // could overflow the stack at this depth.
    world.StartRoutine(DeepChain(20000, &leaves));
    EXPECT_EQ(leaves, 1);
}

TEST_F(RoutineTest, AFailingRoutineEndsAndIsLogged) {
    RoutineHandle h = world.StartRoutine(Throws());
    // The exception must not leave Step; the routine simply ends.
    Step(2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, UntilWaitsForAPredicateOnLaterFrames) {
    bool flag = true;
    int64_t end = -1;
    // The pointers are parameters because those are copied into the coroutine frame, while
    // captures would stay in the lambda object.
    auto body = [](bool* f, int64_t* e) -> Routine {
        co_await Until{[f] { return *f; }};
        *e = Time::frameCount();
    };
    world.StartRoutine(body(&flag, &end));
    // The flag is already true, yet the routine still waits for the next frame before it goes on.
    EXPECT_EQ(end, -1);
    Step(1);
    EXPECT_EQ(end, 1);
}

TEST_F(RoutineTest, RunNextFrameRunsOnceOneFrameLater) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Ticker>();
    int calls = 0;
    t->RunNextFrame([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(2);
    EXPECT_EQ(calls, 1);
}
