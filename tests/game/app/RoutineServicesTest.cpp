/*
 * Checks running routines through a component, ending them by handle, and the shared wait objects.
 * The test routines write to locals of the test through pointers, and stepping the world in
 * sixtieths of a second drives them. Timing is judged by frame numbers and by counts of ticks or
 * calls.
 */
#include "game/core/CoroutineProviderService.h"
#include "game/core/RoutineExtensions.h"
#include "game/core/YieldsUtil.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace game {
namespace {

engine::Routine WaitFrames(int frames, int* ticks) {
    // The count goes up after each resumption, so a routine stopped before the first step leaves
    // it at 0.
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
        ++*ticks;
    }
}

engine::Routine WaitShared(float seconds, int64_t* resumedOnFrame) {
    co_await YieldsUtil::Wait(seconds);
    *resumedOnFrame = engine::Time::frameCount();
}

class RoutineServicesTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    engine::World world;
    // The initializer uses world, so this member must stay declared after it.
    CoroutineProviderService* service =
        world.CreateObject("Routines")->AddComponent<CoroutineProviderService>();
};

TEST_F(RoutineServicesTest, RunNextFrameCallsOnceOnTheFollowingFrame) {
    int calls = 0;
    service->RunNextFrame([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineServicesTest, ExEndStopsOnlyTheRoutineTheHandleStillHolds) {
    int oldTicks = 0, newTicks = 0;
    engine::RoutineHandle old = service->Run(WaitFrames(10, &oldTicks));
    engine::RoutineHandle stored = service->Run(WaitFrames(10, &newTicks));

    // The first handle names the routine to end and the second is the stored one. They differ
    // here, so nothing is stopped; when they match, as below, the routine ends and the stored
    // handle is reset to empty.
    exEnd(old, stored, *service);
    EXPECT_TRUE(stored.IsRunning()) << "an older routine's handle stopped the newer one";

    exEnd(stored, stored, *service);
    EXPECT_FALSE(stored.IsRunning());
    EXPECT_TRUE(stored == engine::RoutineHandle{});
    Step(2);
    EXPECT_EQ(newTicks, 0);
    EXPECT_EQ(oldTicks, 2);
}

TEST_F(RoutineServicesTest, ExEndWithNoRoutineLeavesTheHandle) {
    int ticks = 0;
    engine::RoutineHandle stored = service->Run(WaitFrames(3, &ticks));
    exEnd(engine::RoutineHandle{}, stored, *service);
    EXPECT_TRUE(stored.IsRunning());
}

TEST_F(RoutineServicesTest, ExRunNextFrameEndsWhenItsComponentIsDisabled) {
    int calls = 0;
    exRunNextFrame(*service, [&] { ++calls; });
    // Disabled before the next step, so the pending call is dropped.
    service->SetEnabled(false);
    Step(2);
    EXPECT_EQ(calls, 0);
}

TEST(YieldsUtilTest, OneSharedWaitPerDuration) {
    const engine::Seconds& half = YieldsUtil::Wait(0.5f);
    EXPECT_EQ(&YieldsUtil::Wait(0.5f), &half);
    EXPECT_NE(&YieldsUtil::Wait(0.25f), &half);
    EXPECT_DOUBLE_EQ(half.seconds, 0.5);
}

TEST_F(RoutineServicesTest, ASharedWaitSuspendsForThatMuchGameTime) {
    int64_t first = 0, second = 0;
    service->Run(WaitShared(0.1f, &first));
    Step(3);
    service->Run(WaitShared(0.1f, &second));
    Step(10);
    // 0.1 s is 6 steps of 1/60 s. The second wait starts after frame 3 and ends on frame 9, so
    // sharing the object shares the duration, not the end time.
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 9);
}

}  // namespace
}  // namespace game
