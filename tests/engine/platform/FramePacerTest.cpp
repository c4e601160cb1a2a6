#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {
FramePacer::Clock::time_point At(std::chrono::microseconds t) {
    return FramePacer::Clock::time_point(t);
}
}  // namespace

TEST(FramePacerTest, DueTimesKeepTheCadenceAndNeverRushAfterASlowFrame) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);  // 20 ms
    // Each row: the time a frame ends, and the time it may start the next.
    struct Case {
        std::chrono::microseconds now, due;
    } cases[] = {
        {1000us, 21000us},   // first frame: a period from now
        {25000us, 41000us},  // a 4 ms frame after its due time: still on the cadence
        {50000us, 61000us},
        {95000us, 95000us},    // a long stall: no sleep, the cadence goes on from now
        {100000us, 115000us},  // and one period after that
    };
    for (const auto& c : cases) EXPECT_EQ(pacer.NextDue(At(c.now)), At(c.due)) << c.now.count();
}

TEST(FramePacerTest, UncappedNeverWaitsAndANewRateRestartsTheCadence) {
    FramePacer pacer;
    EXPECT_EQ(pacer.targetFrameRate(), 0);
    pacer.Wait();  // returns at once
    pacer.SetTargetFrameRate(-3);
    EXPECT_EQ(pacer.targetFrameRate(), 0);
    pacer.SetTargetFrameRate(30);
    pacer.NextDue(At(0us));
    pacer.SetTargetFrameRate(60);
    const auto due = pacer.NextDue(At(500000us));
    EXPECT_NEAR(std::chrono::duration<double>(due - At(500000us)).count(), 1.0 / 60, 1e-6);
}
