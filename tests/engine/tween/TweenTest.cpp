/*
 * Checks the timing and end values of tweens on transforms and on plain values, mostly at 60 steps
 * a second, where 0.3 s is 18 frames. Each test starts tweens, steps the world by an exact number
 * of frames and looks on both sides of the frame where something should change. End values are
 * mostly compared exactly, since a tween has to land on its target and not just near it. The last
 * tests cover handles that outlive their tween or their world.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void Step(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    Transform& NewTransform(const char* name = "o") {
        return world.CreateObject(name)->transform();
    }

    World world;
};

// Starts a local move in its first Update.
class MoverOnFirstUpdate : public Component {
public:
    TweenHandle tween;

protected:
    void Update() override {
        // Starting only in frame 1 keeps Update from launching a new tween once the first has
        // landed and its handle is inactive.
        if (!tween.IsActive() && Time::frameCount() == 1) {
            tween = Tweens::LocalMoveX(transform(), 1.0f, 0.3f).SetEase(Ease::Linear);
        }
    }
};

struct TimingCase {
    double fps;
    float duration;
    int frames;
};

}  // namespace

TEST_F(TweenTest, LandsExactlyOnItsEndInTheFrameThatReachesItsDuration) {
    // The frame count is fps times duration, such as 50 * 0.3 = 15. As a float, 0.3f lies slightly
    // above 0.3, so eighteen steps of 1/60 s summed in double fall about 1e-8 s short and must
    // still count as reaching the end.
    const TimingCase cases[] = {
        {60, 0.3f, 18}, {30, 0.3f, 9}, {50, 0.3f, 15}, {60, 0.1f, 6}, {60, 2.5f, 150}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.duration << " s");
        Transform& t = NewTransform();
        int completions = 0;
        TweenHandle tween =
            Tweens::LocalMove(t, {1, 2, 3}, c.duration).OnComplete([&] { ++completions; });
        // Stops one frame early to show that the tween doesn't land too soon.
        Step(c.frames - 1, 1.0 / c.fps);
        EXPECT_NE(t.localPosition(), glm::vec3(1, 2, 3));
        EXPECT_TRUE(tween.IsActive());
        Step(1, 1.0 / c.fps);
        EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 1);
        Step(3, 1.0 / c.fps);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, TweenStartedInUpdateMovesInThatFrame) {
    Object* o = world.CreateObject("mover");
    auto* mover = o->AddComponent<MoverOnFirstUpdate>();
    Step();
    // Linear progress after one of 18 frames, so tweens are advanced after Update within the same
    // frame. Started a frame later, x would still be 0 here.
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f / 18, 1e-5f);
    Step(16);
    EXPECT_TRUE(mover->tween.IsActive());
    Step();
    EXPECT_EQ(o->transform().localPosition().x, 1.0f);
    EXPECT_FALSE(mover->tween.IsActive());
}

TEST_F(TweenTest, TweenWithoutEaseUsesTheDefaultEase) {
    Transform& t = NewTransform();
    Tweens::LocalMoveX(t, 1.0f, 0.3f);
    Step(9);
    // Nine of 18 frames is progress 0.5, where the default OutQuad gives 0.75.
    EXPECT_NEAR(t.localPosition().x, ApplyEase(kDefaultEase, 0.5f), 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Transform& t = NewTransform();
    // The delay takes 6 frames and the move 18, so the tween lands in frame 24.
    TweenHandle tween = Tweens::LocalMoveX(t, 0.0f, 0.3f).SetEase(Ease::Linear).SetDelay(0.1f);
    Step(3);
    t.SetLocalPosition({4, 0, 0});  // moved by someone else while the tween waits
    Step(3);
    EXPECT_EQ(t.localPosition().x, 4.0f);
    Step(9);
    // Halfway from 4 to 0. A start value read when the tween was created would have been 0, and x
    // would not be 2 here.
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-5f);
    Step(8);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    // Steps now add no scaled time, so only the tween switched to unscaled time by SetUpdate(true)
    // can advance.
    Time::SetTimeScale(0);
    Tweens::Scale(scaled, 2.0f, 0.3f);
    TweenHandle tween = Tweens::Scale(unscaled, 2.0f, 0.3f).SetUpdate(true);
    Step(18);
    EXPECT_EQ(unscaled.localScale(), glm::vec3(2));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(scaled.localScale(), glm::vec3(1));
    // The scaled tween is held, not ended, and would go on once time runs again.
    EXPECT_TRUE(Tweens::IsTweening(scaled));
}

TEST_F(TweenTest, SwitchingClocksKeepsTheTimeRunSoFar) {
    Transform& t = NewTransform();
    TweenHandle tween = Tweens::LocalMoveX(t, 1.0f, 0.3f).SetEase(Ease::Linear);
    Step(6);
    // Six of 18 frames have run on scaled time, and the remaining 12 run on unscaled time. A
    // switch that restarted the clock would need 18 more.
    Time::SetTimeScale(0);
    tween.SetUpdate(true);
    Step(11);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartValueAndSettlesExactlyOnIt) {
    Transform& t = NewTransform();
    t.SetLocalScale({2, 2, 2});
    TweenHandle punch = Tweens::PunchScale(t, {0.2f, 0.4f, 0}, 0.2f, 4, 1);
    bool above = false, below = false;
    // The punch lasts 0.2 s, or 12 frames, so the loop sees every frame before the one in which it
    // settles.
    for (int frame = 0; frame < 11; ++frame) {
        Step();
        const glm::vec3 s = t.localScale();
        EXPECT_LE(std::abs(s.x - 2), 0.2f + 1e-5f);
        EXPECT_LE(std::abs(s.y - 2), 0.4f + 1e-5f);
        // The amplitude on z is 0, so z must stay exactly at rest.
        EXPECT_EQ(s.z, 2.0f);
        above |= s.y > 2;
        below |= s.y < 2;
    }
    // y has to pass its rest value of 2 in both directions, which an elasticity of 1 allows.
    EXPECT_TRUE(above && below);
    Step();
    EXPECT_EQ(t.localScale(), glm::vec3(2));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, PunchStoppedAndCompletedReturnsToRest) {
    Transform& t = NewTransform();
    t.SetLocalPosition({1, 1, 1});
    Tweens::PunchPosition(t, {0, 0.5f, 0}, 0.4f, 2, 1);
    Step(3);
    EXPECT_NE(t.localPosition(), glm::vec3(1));
    // A punch ends where it started, so completing it early puts the rest position back.
    Tweens::Kill(t, true);
    EXPECT_EQ(t.localPosition(), glm::vec3(1));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& t = NewTransform();
    t.SetLocalPosition({0, 3, 7});
    Tweens::LocalMoveX(t, 2.0f, 0.3f);
    // Ends in frame 12 while the x move runs on to frame 18. If the x tween wrote the whole vector
    // from its own start, y would go back to 3.
    Tweens::LocalMoveY(t, 0.0f, 0.2f);
    Step(18);
    EXPECT_EQ(t.localPosition(), glm::vec3(2, 0, 7));
}

TEST_F(TweenTest, WorldMoveOfAChildReachesTheWorldPoint) {
    Object* parent = world.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale(glm::vec3(2));
    Object* child = world.CreateObject("child", &parent->transform());
    // The target is a world point. With the parent at x = 10 and scale 2, the child's local
    // position must end at (-5, 2, 0).
    Tweens::Move(child->transform(), {0, 4, 0}, 0.3f);
    Tweens::MoveZ(parent->transform(), 0.0f, 0.3f);
    Step(18);
    const glm::vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayAndLandOnTheTarget) {
    Transform& t = NewTransform();
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotateEuler(t, {0, 30, 0}, 0.3f).SetEase(Ease::Linear);
    Step(9);
    // From 350 to 30 is 40 degrees the short way, so halfway is 370, which reads as 10.
    EXPECT_NEAR(t.localEulerAngles().y, 10, 1e-3f);  // through 0, not back through 180
    Step(9);
    EXPECT_EQ(t.localRotation(), glm::normalize(EulerDegreesToQuat({0, 30, 0})));

    Tweens::Rotate(t, glm::quat(1, 0, 0, 0), 0.3f);
    Step(18);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(TweenTest, ValueTweensWriteThroughTheirSetter) {
    float weight = 0;
    glm::vec4 colour(1, 1, 1, 1);
    Tweens::Float([&] { return weight; }, [&](float v) { weight = v; }, 1.0f, 0.3f);
    TweenHandle fade = Tweens::Vec4([&] { return colour; }, [&](const glm::vec4& v) { colour = v; },
                                    glm::vec4(1, 0, 0, 0.5f), 0.1f);
    // Six frames end the 0.1 s colour tween while the 0.3 s float tween still has 12 to go.
    Step(6);
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(fade.IsActive());
    EXPECT_GT(weight, 0);
    Step(12);
    EXPECT_EQ(weight, 1.0f);
}

TEST_F(TweenTest, StaleHandleStaysInactiveWhenItsSlotIsReused) {
    Transform& t = NewTransform();
    // A zero duration makes the tween end in the first step, before the second one is created.
    TweenHandle first = Tweens::Scale(t, 2.0f, 0.0f);
    Step();
    TweenHandle second = Tweens::Scale(t, 3.0f, 0.3f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // Stopping through the old handle must do nothing, even if the second tween now sits in the
    // same slot. A handle therefore has to tell tweens apart by more than their slot.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
}

TEST(TweenWorldTest, HandlesOutliveTheirWorldSafely) {
    TweenHandle tween;
    {
        World world;
        tween = Tweens::Scale(world.CreateObject("o")->transform(), 2.0f, 1.0f);
        world.Step(1.0 / 60);
        EXPECT_TRUE(tween.IsActive());
    }
    // Destroying the world ends its tweens. Stopping or configuring through the old handle must
    // then be a no-op that doesn't reach into the destroyed world.
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);
    tween.SetEase(Ease::Linear).OnComplete([] {});
}
