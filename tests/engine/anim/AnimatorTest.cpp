/*
 * Steps an Animator inside a World to check parameters, rule-driven clip choice, timed events and
 * track sampling, then calls the pose functions of CharacterPoser directly. Receiver sits on the
 * same object as the Animator and keeps event names in the order they arrive. Clips start out bare
 * from the Clip helper, and a test adds events and tracks before handing them to AddClip.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPoser.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class Receiver : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> got;
    void OnAnimationEvent(const std::string& f) override { got.push_back(f); }
};

AnimationClip Clip(const std::string& name, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}
}  // namespace

TEST(AnimatorTest, ParametersByHashLayersAndRebind) {
    World world;
    auto* a = world.CreateObject("A")->AddComponent<Animator>();
    const int32_t state = Animator::StringToHash("AnimatorState");
    const int32_t cargo = Animator::StringToHash("HasCargo");
    EXPECT_EQ(state, Animator::StringToHash("AnimatorState"));
    a->SetInteger(state, 50);
    a->SetBool(cargo, true);
    // Layer weights are capped: 2.0 goes in and 1.0 reads back.
    a->SetLayerWeight(1, 2.0f);
    EXPECT_EQ(a->GetInteger(state), 50);
    EXPECT_TRUE(a->GetBool(cargo));
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
    a->Rebind();
    EXPECT_EQ(a->GetInteger(state), 0);
    EXPECT_FALSE(a->GetBool(cargo));
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
}

TEST(AnimatorTest, ATriggerPlaysItsClipOnceAndFiresEventsAtTheirTimes) {
    World world;
    Object* o = world.CreateObject("Hand");
    Object* arm = world.CreateObject("Arm", &o->transform());
    auto* a = o->AddComponent<Animator>();
    auto* r = o->AddComponent<Receiver>();
    AnimationClip work = Clip("Work", 0.5f, false);
    work.events = {{0.1f, "PickUp"}, {0.4f, "Release"}};
    // The track finds the child by its name and raises y from 0 to 1 over 0.5 s.
    work.tracks.push_back({"Arm", "position", {0.0f, 0.5f}, {glm::vec3(0), glm::vec3(0, 1, 0)}});
    a->AddClip(work);
    a->AddClip(Clip("Rest", 1.0f, true));
    // This rule matches from the start because an integer that was never set reads 0. The trigger
    // rule still wins once its trigger is set.
    a->AddRule({"AnimatorState", 0, Animator::Rule::IntEquals, 0, "Rest"});
    a->AddRule({"StartWork", 0, Animator::Rule::Trigger, 0, "Work"});
    world.Step(1.0 / 60);
    EXPECT_EQ(a->currentClip(), "Rest");
    a->SetTrigger(Animator::StringToHash("StartWork"));
    // 15 frames of 1/60 s make 0.25 s, half of the clip, so y is near 0.5. One frame moves y by
    // about 0.033, which the tolerance covers.
    for (int i = 0; i < 15; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(a->currentClip(), "Work");
    EXPECT_NEAR(arm->transform().localPosition().y, 0.5f, 0.05f);
    // The total is now 0.75 s, past the end of the 0.5 s clip. Each event has fired once, and the
    // spent trigger lets the integer rule choose again.
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(r->got, (std::vector<std::string>{"PickUp", "Release"}));
    EXPECT_EQ(a->currentClip(), "Rest");
}

TEST(AnimatorTest, WalkPoseSwingsLegsAgainstEachOtherAndSitLowersTheBody) {
    auto walk = CharacterPoser::BasePose("Walk", 1.2f, 1.0f);
    EXPECT_FLOAT_EQ(walk.legL.x, -walk.legR.x);
    // Two legs at zero would pass the mirror check above, so this one demands a real swing.
    EXPECT_NE(walk.legL.x, 0.0f);
    auto sit = CharacterPoser::BasePose("Sit", 0.0f, 0.0f);
    EXPECT_LT(sit.body.y, -0.2f);
    CharacterPoser::Pose upper;
    EXPECT_TRUE(CharacterPoser::UpperPose("HoldSign", 0.0f, upper));
    EXPECT_LT(upper.armL.x, -90.0f);
    EXPECT_FALSE(CharacterPoser::UpperPose("Nothing", 0.0f, upper));
}
