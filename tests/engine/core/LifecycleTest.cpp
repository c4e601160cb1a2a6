/*
 * Compares the order of component callbacks with an expected list. Recorder writes each callback
 * to one global log under its tag, and the LifecycleTest fixture clears that log and owns the
 * World that Step moves by one frame. Other tests look up objects, components and references after
 * a change to show what is immediate and what waits for the end of the frame.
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

class Recorder : public Component {
public:
    std::string tag;
    // When set, the first Update adds another Recorder to this object; the flag below keeps it to
    // one.
    Object* spawnOnUpdate = nullptr;
    bool spawnedChild = false;

protected:
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (spawnOnUpdate && !spawnedChild) {
            spawnedChild = true;
            auto* late = spawnOnUpdate->AddComponent<Recorder>();
            late->tag = tag + "+";
        }
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// On an active object Awake and OnEnable run inside AddComponent, before the tag is set, so they
// are logged as ".Awake" and ".OnEnable".
Recorder* Add(Object* o, const std::string& tag) {
    auto* r = o->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    Object* o = world.CreateObject("A");
    Add(o, "a");
    // Drops the untagged entries from creation, so the expected list begins with Start.
    g_log.clear();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // Destroy only marks the object. It still gets Update and LateUpdate in the third frame, and
    // OnDisable and OnDestroy follow at that frame's end.
    Object::Destroy(o);
    EXPECT_TRUE(o->IsDestroyed());
    world.Step(1.0 / 60);
    std::vector<std::string> expected = {"a.Start",      "a.Update",     "a.LateUpdate",
                                         "a.Update",     "a.LateUpdate", "a.Update",
                                         "a.LateUpdate", "a.OnDisable",  "a.OnDestroy"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, DisabledObjectGetsNoUpdateAndChildrenFollowParent) {
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", &parent->transform());
    Add(parent, "p");
    Add(child, "c");
    world.Step(1.0 / 60);
    g_log.clear();
    // The child keeps its own active flag and is inactive only through its parent. The callbacks
    // come parent first, and the Step below adds no updates.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_log.clear();
    parent->SetActive(true);
    // There is no Step in between, so OnEnable runs inside SetActive.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnFirstActivation) {
    Object* o = world.CreateObject("A");
    o->SetActive(false);
    // Awake is held back while the object is inactive, so by the time it runs the tag is already
    // set.
    Add(o, "a");
    EXPECT_TRUE(g_log.empty());
    o->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Object* o = world.CreateObject("A");
    auto* r = Add(o, "a");
    r->spawnOnUpdate = o;
    g_log.clear();
    world.Step(1.0 / 60);
    // The new component wakes up in the middle of Update but gets neither Start nor LateUpdate in
    // this frame.
    std::vector<std::string> frame1 = {"a.Start", "a.Update", ".Awake", ".OnEnable",
                                       "a.LateUpdate"};
    EXPECT_EQ(g_log, frame1);
    g_log.clear();
    world.Step(1.0 / 60);
    // Its Start comes ahead of all updates of the next frame.
    EXPECT_EQ(g_log[0], "a+.Start");
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheFrameEnds) {
    Object* o = world.CreateObject("A");
    auto* r = Add(o, "a");
    Ref<Object> ref = o->ref();
    Ref<Recorder> cref = Ref<Recorder>::From(r);
    Object::Destroy(o);
    // A destroyed object lives on until its frame ends, so references to it stay filled until
    // then.
    EXPECT_TRUE(ref);
    world.Step(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    Object* o = world.CreateObject("A");
    auto* r = Add(o, "a");
    Object::Destroy(r);
    world.Step(1.0 / 60);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObject("A"), o);
}

TEST_F(LifecycleTest, FindsComponentsOnObjectDescendantsAndScene) {
    Object* root = world.CreateObject("Root");
    Object* mid = world.CreateObject("Mid", &root->transform());
    Object* leaf = world.CreateObject("Leaf", &mid->transform());
    auto* r = Add(leaf, "leaf");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(world.FindFirst<Recorder>(), r);
    mid->SetActive(false);
    // The search skips the leaf because its parent is inactive, unless the argument asks for
    // inactive objects too. Transform lookup by path ignores the active state.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->transform().Find("Mid/Leaf"), &leaf->transform());
}

TEST_F(LifecycleTest, TimeScaleAffectsOnlyScaledClock) {
    Time::SetTimeScale(0.5f);
    // A step of 0.1 s at half scale moves the scaled clock by 0.05 s. The exact totals need clocks
    // that start from zero for this World.
    world.Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.05, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-9);
    EXPECT_EQ(Time::frameCount(), 1);
}
