/*
 * Checks when a coroutine that awaits a tween goes on. The world advances tweens and routines
 * together in steps of 1/60 s, and a waiting routine resumes in the frame after its tween has
 * landed or been stopped. A handle with no running tween doesn't suspend it at all.
 */
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Reports through pointers, so what they point to must outlive the routine.
Routine AwaitTween(TweenHandle tween, int64_t* resumedAt, glm::vec3* seen, Transform* t) {
    co_await tween;
    *resumedAt = Time::frameCount();
    *seen = t->localPosition();
}

Routine MoveThereAndBack(Transform* t, int* legs) {
    co_await WaitForCompletion(Tweens::LocalMoveX(*t, 1.0f, 0.1f));
    ++*legs;
    co_await Tweens::LocalMoveX(*t, 0.0f, 0.1f);
    ++*legs;
}

class TweenRoutineTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }

    // Has to be declared before target, whose initializer creates an object in it.
    World world;
    Transform& target = world.CreateObject("target")->transform();
    // Stays -1, which is no frame number, until the routine resumes.
    int64_t resumedAt = -1;
    glm::vec3 seen{-1};
};

}  // namespace

TEST_F(TweenRoutineTest, RoutineResumesTheFrameAfterTheTweenLands) {
    TweenHandle tween = Tweens::LocalMove(target, {0, 2, 0}, 0.3f);
    world.StartRoutine(AwaitTween(tween, &resumedAt, &seen, &target));
    // 0.3 s is 18 frames of 1/60 s. The tween lands in frame 18 and the routine resumes in frame
    // 19.
    Step(18);
    EXPECT_EQ(resumedAt, -1);
    Step();
    EXPECT_EQ(resumedAt, 19);
    EXPECT_EQ(seen, glm::vec3(0, 2, 0));
}

TEST_F(TweenRoutineTest, RoutineResumesWhenTheTweenIsStopped) {
    TweenHandle tween = Tweens::LocalMove(target, {0, 2, 0}, 10.0f);
    world.StartRoutine(AwaitTween(tween, &resumedAt, &seen, &target));
    Step(3);
    Tweens::Kill(target);
    Step();
    EXPECT_EQ(resumedAt, 4);
}

TEST_F(TweenRoutineTest, AwaitingAnEndedTweenDoesNotWait) {
    world.StartRoutine(AwaitTween(TweenHandle(), &resumedAt, &seen, &target));
    // Still frame 0: the routine ran to its end inside StartRoutine.
    EXPECT_EQ(resumedAt, 0);
}

TEST_F(TweenRoutineTest, RoutineChainsTweensOneAfterAnother) {
    int legs = 0;
    world.StartRoutine(MoveThereAndBack(&target, &legs));
    // The first leg takes frames 1 to 6 and the routine resumes in frame 7. The way back moves in
    // that same frame: OutQuad at 1/6 is about 0.31, so x is near 0.69.
    Step(7);
    EXPECT_EQ(legs, 1);
    EXPECT_LT(target.localPosition().x,
              1.0f);  // the way back began in the frame the routine resumed
    EXPECT_GT(target.localPosition().x, 0.5f);
    // The second leg takes frames 7 to 12, and the routine resumes in frame 13.
    Step(6);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(target.localPosition().x, 0.0f);
}
