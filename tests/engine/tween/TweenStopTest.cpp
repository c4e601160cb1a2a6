/*
 * Checks what happens to a tween that ends early, through its handle, through its target or
 * because its object is destroyed. A plain stop leaves the value where it stands and skips the
 * completion callback. A stop with true jumps to the end value and calls back once, unless the
 * target is already gone, in which case nothing is written or called. Tweens::Kill returns how
 * many tweens it ended, which the tests use to see exactly which ones it reached.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TweenStopTest : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }

    World world;
    // The initializers run in declaration order: world, then object, then target, each needing the
    // one before.
    Object* object = world.CreateObject("target");
    Transform& target = object->transform();
    int completions = 0;
};

}  // namespace

TEST_F(TweenStopTest, StopLeavesTheValueWhereItStandsAndSkipsTheCallback) {
    TweenHandle tween = Tweens::Scale(target, 2.0f, 0.3f).OnComplete([&] { ++completions; });
    Step(5);
    const glm::vec3 midway = target.localScale();
    // The tween was started on the transform but is found through its object. The next test stops
    // one through the transform, so both name the same target.
    EXPECT_EQ(Tweens::Kill(object), 1);
    EXPECT_FALSE(tween.IsActive());
    // The tween lasts 18 frames, so 30 more would show any movement or callback still to come.
    Step(30);
    EXPECT_EQ(target.localScale(), midway);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenStopTest, StopAndCompleteJumpsToTheEndAndCallsBackOnceInsideTheCall) {
    // Starts as true, so false at the end proves both that the callback ran and that the handle
    // was already inactive inside it.
    bool activeInCallback = true;
    TweenHandle tween = Tweens::Scale(target, 2.0f, 0.3f);
    tween.OnComplete([&] {
        ++completions;
        activeInCallback = tween.IsActive();
    });
    Step(5);
    EXPECT_EQ(Tweens::Kill(target, true), 1);
    EXPECT_EQ(target.localScale(), glm::vec3(2));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(activeInCallback);
    // The tween has ended, so a second stop finds nothing, and stopping through the old handle
    // must not call back again.
    EXPECT_EQ(Tweens::Kill(target, true), 0);
    tween.Kill(true);
    Step(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenStopTest, StopAndCompleteBeforeTheFirstFrameStillLandsOnTheEnd) {
    // The delay keeps the tween from ever running a frame, so completing it must work without an
    // earlier update. It writes only y, hence (0, 5, 0).
    Tweens::LocalMoveY(target, 5.0f, 0.3f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    Tweens::Kill(target, true);
    EXPECT_EQ(target.localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenStopTest, HandleStopFollowsTheSameRule) {
    TweenHandle plain = Tweens::LocalMoveX(target, 1.0f, 0.3f).OnComplete([&] { ++completions; });
    Step(3);
    plain.Kill();
    EXPECT_EQ(completions, 0);
    TweenHandle completed =
        Tweens::LocalMoveX(target, 1.0f, 0.3f).OnComplete([&] { ++completions; });
    completed.Kill(true);
    EXPECT_EQ(target.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenStopTest, StoppingATargetReachesOnlyItsAttachedTweens) {
    Transform& other = world.CreateObject("other")->transform();
    float alpha = 1;
    TweenHandle mine = Tweens::Scale(target, 2.0f, 0.3f);
    TweenHandle theirs = Tweens::Scale(other, 2.0f, 0.3f);
    // A value tween has only a getter and a setter, so it belongs to no target until SetTarget
    // names one.
    TweenHandle loose =
        Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.3f);
    TweenHandle attached =
        Tweens::Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.3f)
            .SetTarget(object);
    // Still scales the transform, but ClearTarget takes it out of reach of a stop by target.
    TweenHandle detached = Tweens::PunchScale(target, glm::vec3(0.1f), 0.3f).ClearTarget();
    Step();
    // Counts mine and attached. The other object's tween, the loose one and the detached one run
    // on.
    EXPECT_EQ(Tweens::Kill(target), 2);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_FALSE(attached.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_TRUE(loose.IsActive());
    EXPECT_TRUE(detached.IsActive());
}

TEST_F(TweenStopTest, TweensStartedByCallbacksDuringStopAndCompleteKeepRunning) {
    TweenHandle next;
    // The callback runs inside Kill and starts a tween on the very target being stopped. Kill must
    // end only the tweens that existed when it was called, or this one would be lost at once.
    Tweens::Scale(target, 0.0f, 0.3f).OnComplete([&] { next = Tweens::Scale(target, 1.0f, 0.3f); });
    Tweens::Kill(target, true);
    EXPECT_TRUE(next.IsActive());
    Step(18);
    EXPECT_EQ(target.localScale(), glm::vec3(1));
}

TEST_F(TweenStopTest, TweenOfADestroyedObjectEndsWithoutTouchingItOrCallingBack) {
    TweenHandle tween = Tweens::Move(target, {5, 0, 0}, 0.3f).OnComplete([&] { ++completions; });
    TweenHandle punch =
        Tweens::PunchScale(target, glm::vec3(0.2f), 0.3f).OnComplete([&] { ++completions; });
    // Still in its delay when the object goes, so it shows that waiting tweens are ended too and
    // not only moving ones.
    TweenHandle waiting = Tweens::Scale(target, 2.0f, 0.3f).SetDelay(5.0f);
    Step(2);
    Object::Destroy(object);
    Step();  // still there during this frame's tweens; gone at its end
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(punch.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    Step(30);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenStopTest, StopAndCompleteOfADestroyedTargetTouchesNothing) {
    // Serves only as a key to look up tweens once the object is gone, and is never dereferenced
    // here.
    const void* address = object;
    Ref<Object> ref = object->ref();
    float weight = 0;
    Tweens::Scale(target, 2.0f, 0.3f).OnComplete([&] { ++completions; });
    TweenHandle value =
        Tweens::Float([&] { return weight; }, [&](float v) { weight = v; }, 1.0f, 0.3f)
            .SetTarget(ref)
            .OnComplete([&] { ++completions; });
    Step(3);
    Object::Destroy(object);
    // The object goes at the end of this frame, after its tweens have run, so both tweens are
    // still registered when the stops below reach them.
    Step();
    ASSERT_FALSE(ref.IsAlive());
    const float before = weight;
    // weight belongs to the test and could still be written, so its unchanged value shows that the
    // dead target alone holds the write back.
    value.Kill(true);
    // Finds only the scale tween, as the value tween was ended by the line before. It is counted
    // as stopped although its callback is skipped.
    EXPECT_EQ(Tweens::Kill(address, true), 1);
    EXPECT_EQ(weight, before);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenStopTest, GuardedValueTweenEndsWithItsObject) {
    Ref<Object> ref = object->ref();
    float weight = 0;
    int writesAfterDestroy = 0;
    // The setter touches only test locals, so the tween can't tell by itself that the object is
    // gone. SetGuard ties its life to the object.
    TweenHandle tween = Tweens::Float([&] { return weight; },
                                      [&](float v) {
                                          weight = v;
                                          if (!ref.IsAlive()) ++writesAfterDestroy;
                                      },
                                      1.0f, 0.3f)
                            .SetGuard(ref);
    Step(2);
    Object::Destroy(object);
    // The object goes at the end of frame 3. Without the guard the setter would go on writing up
    // to frame 18 and raise the counter.
    Step(20);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_FALSE(Tweens::IsTweening(ref));
}
