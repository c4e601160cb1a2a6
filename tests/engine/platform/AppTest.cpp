#include "engine/platform/App.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {
// A driver that cannot block (the browser's) calls one frame at a time; it
// must step the World exactly as the blocking loop does, and end it the same.
struct Case {
    std::string name;
    RunLimits limits;
    int64_t quitAfter;  // frames before the World asks to quit (-1: never)
    int64_t frames;     // frames stepped
    int exitCode;
};

struct Outcome {
    int64_t frames = 0;
    int quitting = 0;
    int exitCode = -1;
};

Outcome Drive(const Case& c, bool oneAtATime) {
    World world;
    Outcome out;
    Application::quitting().Add(&out, [&out] { ++out.quitting; });
    App app(world);
    auto source = [&]() -> double {
        if (c.quitAfter >= 0 && out.frames == c.quitAfter) world.RequestQuit(3);
        ++out.frames;
        return c.limits.fixedStep;
    };
    if (oneAtATime) {
        while (app.Frame(c.limits, source)) {
        }
        out.exitCode = app.Finish();
    } else {
        out.exitCode = app.Run(c.limits, source);
    }
    return out;
}
}  // namespace

TEST(AppTest, OneFrameAtATimeRunsAndEndsLikeTheLoop) {
    RunLimits tenFrames;
    tenFrames.frames = 10;
    RunLimits halfSecond;
    halfSecond.seconds = 0.5;
    const Case cases[] = {
        {"frame limit", tenFrames, -1, 10, 0},
        {"time limit", halfSecond, -1, 30, 0},
        // The frame that asks to quit still steps; the next one never starts.
        {"quit", tenFrames, 4, 5, 3},
    };
    for (const Case& c : cases) {
        for (bool oneAtATime : {false, true}) {
            const Outcome out = Drive(c, oneAtATime);
            const std::string label = c.name + (oneAtATime ? ", one at a time" : ", loop");
            EXPECT_EQ(out.frames, c.frames) << label;
            EXPECT_EQ(out.quitting, 1) << label;
            EXPECT_EQ(out.exitCode, c.exitCode) << label;
        }
    }
}
