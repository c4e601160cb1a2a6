/*
 * Checks how a Transform turns local placement into world placement and back, through parents,
 * turns and reordering. Objects come from a World that owns them, so the raw pointers hold only
 * while that World lives. Setters on one transform are read back through another or in the other
 * space, and vectors are compared to within 1e-4 to absorb rounding.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldPlacementFollowsParents) {
    World world;
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 1});
    // A yaw of 90 degrees carries local +z onto world +x, so the child's one unit forward lands at
    // 10 + 1 = 11.
    ExpectNear(child->transform().position(), {11, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    child->transform().SetPosition({0, 0, 0});
    // The world origin is 10 units behind the parent along its forward axis, hence z = -10 in its
    // space.
    ExpectNear(child->transform().localPosition(), {0, 0, -10});
}

TEST(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    Object* c = world.CreateObject("C");
    b->transform().SetPosition({5, 0, 0});
    c->transform().SetPosition({1, 0, 0});
    // True keeps the world place, so the local one becomes 1 - 5 = -4.
    c->transform().SetParent(&b->transform(), true);
    ExpectNear(c->transform().position(), {1, 0, 0});
    ExpectNear(c->transform().localPosition(), {-4, 0, 0});
    // False keeps the local -4 instead; the new parent stands at the origin, so the world place
    // moves to -4.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {-4, 0, 0});
    EXPECT_EQ(c->transform().parent(), &a->transform());
    EXPECT_EQ(b->transform().childCount(), 0);
}

TEST(TransformTest, EulerRoundTripsAndLookAtFacesThePoint) {
    World world;
    Object* o = world.CreateObject("O");
    o->transform().SetEulerAngles({45, 180, 0});
    ExpectNear(o->transform().eulerAngles(), {45, 180, 0});
    o->transform().SetPosition({0, 0, 0});
    o->transform().LookAt({0, 0, -3});
    ExpectNear(o->transform().forward(), {0, 0, -1});
    glm::quat before = o->transform().rotation();
    o->transform().LookAt({0, 0, 0});  // no direction: keep the rotation
    EXPECT_FLOAT_EQ(glm::dot(before, o->transform().rotation()), 1.0f);
}

TEST(TransformTest, SiblingIndexReorders) {
    World world;
    Object* p = world.CreateObject("P");
    Object* a = world.CreateObject("a", &p->transform());
    Object* b = world.CreateObject("b", &p->transform());
    // Moving b from 1 to 0 pushes a up to 1.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}
