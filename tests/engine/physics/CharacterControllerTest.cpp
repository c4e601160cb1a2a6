/*
 * Checks how a character controller moves, stops and slides against walls, and how it and free
 * rigid bodies affect each other. Movement is solved in the x-z plane, and height passes through
 * untouched. A test places walls and a unit with the fixture's helpers, gives the unit a steady
 * velocity or a single Move(), runs frames and compares the final position. Expected stops are the
 * wall's near face minus the unit's radius of 0.5. A move made between frames takes effect
 * sideways at the next physics step, so some tests run one extra frame.
 */
#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using namespace physics_test;

namespace {

class CharacterControllerTest : public PhysicsFixture {};

// A wall through the origin along (cos 30°, sin 30°) in x-z, made one way or another.
struct SlideCase {
    const char* name;
    float side;  // which side of the wall the character starts on
    // Takes the base fixture because SlideTest is declared further down; the cases cast it back.
    std::function<void(PhysicsFixture&)> build;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kWallAngle = glm::radians(30.0f);
const glm::vec3 kAlong{std::cos(kWallAngle), 0, std::sin(kWallAngle)};
// kAlong turned by a quarter: the two are about (0.87, 0, 0.5) and (-0.5, 0, 0.87), and their dot
// product is 0.
const glm::vec3 kNormal{-std::sin(kWallAngle), 0, std::cos(kWallAngle)};

// The builders are public because the parameter lambdas below call them from outside the class.
class SlideTest : public PhysicsFixture, public ::testing::WithParamInterface<SlideCase> {
public:
    // The yaw is negative because a positive turn about +Y swings +X towards -Z, while kAlong
    // leans towards +Z.
    Object* MakeBoxWall() { return BoxWall({0, 0, 0}, {60, 0.2f}, -30.0f); }
    Object* MakeChainWall() {
        std::vector<glm::vec3> points;
        // One point per unit gives the character a joint to cross about every unit; the measured
        // run of 11.3 units passes about eleven of them.
        for (int i = -30; i <= 30; ++i) points.push_back(kAlong * static_cast<float>(i));
        return ChainWall(points);
    }
};

TEST_P(SlideTest, CharacterPressedIntoALongWallAtAnAngleKeepsSlidingAlongIt) {
    GetParam().build(*this);
    const float side = GetParam().side;
    const glm::vec3 normal = kNormal * side;
    const float speed = 4.0f;
    Object* unit = Unit("Unit", normal * 1.0f - kAlong * 10.0f);
    // 45° into the wall.
    Walk(unit, speed * (kAlong - normal) / std::sqrt(2.0f));
    // Half a second covers 1.41 units towards the wall, more than the gap of at most 0.5.
    Frames(30);  // reach the wall

    const float expectedStep = speed / std::sqrt(2.0f) / 60.0f;
    float minStep = 1e9f;
    float minDistance = 1e9f;
    float along = glm::dot(unit->transform().position(), kAlong);
    const float start = along;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        glm::vec3 p = unit->transform().position();
        float now = glm::dot(p, kAlong);
        // The smallest single step is kept because a brief snag on one joint would vanish in the
        // total distance.
        minStep = std::min(minStep, now - along);
        minDistance = std::min(minDistance, glm::dot(p, normal));
        along = now;
    }
    EXPECT_GT(minStep, 0.8f * expectedStep);
    EXPECT_NEAR(along - start, 240 * expectedStep, 0.05f * 240 * expectedStep);
    // Distance is measured from the wall's middle line: 0.5 for the chain, which has no thickness,
    // and 0.6 for the box, which is 0.2 thick. The limits of 0.47 and 0.7 cover both.
    EXPECT_GT(minDistance, 0.5f - 0.03f);
    EXPECT_LT(minDistance, 0.5f + 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SlideTest,
    ::testing::Values(
        SlideCase{"LongBox", 1.0f,
                  [](PhysicsFixture& f) { static_cast<SlideTest&>(f).MakeBoxWall(); }},
        SlideCase{"LongBoxOtherSide", -1.0f,
                  [](PhysicsFixture& f) { static_cast<SlideTest&>(f).MakeBoxWall(); }},
        SlideCase{"ChainWithSeams", 1.0f,
                  [](PhysicsFixture& f) { static_cast<SlideTest&>(f).MakeChainWall(); }},
        SlideCase{"ChainWithSeamsOtherSide", -1.0f,
                  [](PhysicsFixture& f) { static_cast<SlideTest&>(f).MakeChainWall(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, WalkingHeadOnIntoAWallStopsAtIt) {
    struct Case {
        const char* name;
        std::function<Object*()> build;
        float stopX;
    };
    // The box stops the unit at 5 - 0.1 - 0.5 = 4.4 and the chains at 4.5. The tip cases lay the
    // wall along the path so that its end is hit, once at the first point and once at the last.
    const Case cases[] = {
        {"box",
         [&] {
             return BoxWall({5, 0, 0}, {0.2f, 20});
         },
         5.0f - 0.1f - 0.5f},
        {"chain",
         [&] {
             return ChainWall({{5, 0, -10}, {5, 0, 0}, {5, 0, 10}});
         },
         5.0f - 0.5f},
        {"chain tip",
         [&] {
             return ChainWall({{5, 0, 0}, {15, 0, 0}});
         },
         5.0f - 0.5f},
        {"other chain tip",
         [&] {
             return ChainWall({{15, 0, 0}, {5, 0, 0}});
         },
         5.0f - 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* wall = c.build();
        Object* unit = Unit("Unit", {0, 0.25f, 0});
        Walk(unit, {4, 0, 0});
        Frames(180);
        glm::vec3 p = unit->transform().position();
        EXPECT_NEAR(p.x, c.stopX, 0.02f);
        EXPECT_NEAR(p.z, 0.0f, 0.01f);
        EXPECT_FLOAT_EQ(p.y, 0.25f);
        // The walker still asks for 4 units a second, so this shows that velocity() gives the
        // movement achieved, not the one requested.
        EXPECT_NEAR(glm::length(Controller(unit)->velocity()), 0.0f, 0.05f);
        Object::Destroy(wall);
        Object::Destroy(unit);
        // A frame passes between cases so that the destroyed pair doesn't meet the next one.
        Frames(1);
    }
}

TEST_F(CharacterControllerTest, MoveLandsExactlyWhereAskedInOpenGround) {
    Object* unit = Unit("Unit", {1, 2, 3});
    Controller(unit)->Move({0.5f, 0.25f, -0.75f});
    // Height changes at once, but x waits for the physics step.
    EXPECT_FLOAT_EQ(unit->transform().position().y, 2.25f);
    EXPECT_FLOAT_EQ(unit->transform().position().x, 1.0f);
    Frames(1);
    glm::vec3 p = unit->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.z, 2.25f, 1e-4f);
    // Half a unit in one frame of 1/60 s is 30 units a second.
    EXPECT_NEAR(Controller(unit)->velocity().x, 0.5f * 60.0f, 0.01f);
    // A Move() is used up by one step: without another, the unit stays put and its velocity drops
    // to zero.
    Frames(1);
    EXPECT_NEAR(unit->transform().position().x, 1.5f, 1e-4f);
    EXPECT_EQ(Controller(unit)->velocity(), glm::vec3(0.0f));
}

TEST_F(CharacterControllerTest, DisabledControllerMovesTheTransformAtOnceThroughWalls) {
    BoxWall({1, 0, 0}, {0.2f, 10});
    Object* unit = Unit("Unit", {0, 0, 0});
    Controller(unit)->SetEnabled(false);
    Controller(unit)->Move({3, 0, 0});
    EXPECT_EQ(unit->transform().position(), glm::vec3(3, 0, 0));
    Controller(unit)->SetEnabled(true);
    // Switching the controller on again must not pull the unit back to where its body last was.
    Frames(5);
    EXPECT_NEAR(unit->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, LongFrameDoesNotCarryACharacterThroughAThinWall) {
    BoxWall({3, 0, 0}, {0.1f, 10});
    Object* unit = Unit("Unit", {0, 0, 0});
    Controller(unit)->Move({6, 0, 0});
    // One step of half a second has to carry the full 6 units, far more than the wall's 0.1
    // thickness. The near face is at 2.95, so the unit stops at 2.45.
    world.Step(0.5);
    EXPECT_NEAR(unit->transform().position().x, 3.0f - 0.05f - 0.5f, 0.03f);
}

TEST_F(CharacterControllerTest, ClosedLoopKeepsACharacterInside) {
    ChainWall({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, true);
    Object* unit = Unit("Unit", {0, 0, 0});
    // Meets the x = 2 side after half a second, then slides along it into the corner, where both
    // sides hold it at 2 - 0.5 = 1.5.
    Walk(unit, {3, 0, 2});
    Frames(180);
    glm::vec3 p = unit->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.03f);
    EXPECT_NEAR(p.z, 1.5f, 0.03f);
}

TEST_F(CharacterControllerTest, CharacterPushesADynamicBodyWhichKeepsItsHeight) {
    Object* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({2, 0.7f, 0});
    crate->AddComponent<BoxCollider>();
    // Damping slows the crate between pushes, so it doesn't coast away from the unit.
    crate->AddComponent<Rigidbody>()->SetLinearDamping(5.0f);
    Object* unit = Unit("Unit", {0, 0, 0});
    Walk(unit, {2, 0, 0});
    Frames(60);
    glm::vec3 p = crate->transform().position();
    EXPECT_GT(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 0.7f);
    EXPECT_LT(unit->transform().position().x, p.x - 0.9f);
}

TEST_F(CharacterControllerTest, SwitchedOffRigidbodyLetsTheCharacterThrough) {
    Object* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({2, 0, 0});
    crate->AddComponent<BoxCollider>();
    // The collider itself stays enabled, so walking through shows that a switched-off body takes
    // its collider out with it.
    crate->AddComponent<Rigidbody>()->SetEnabled(false);
    Object* unit = Unit("Unit", {0, 0, 0});
    Walk(unit, {3, 0, 0});
    Frames(61);  // a move reaches the body at the next frame's step
    EXPECT_NEAR(unit->transform().position().x, 3.0f, 0.01f);
    EXPECT_EQ(crate->transform().position(), glm::vec3(2, 0, 0));
}

TEST_F(CharacterControllerTest, RigidbodySleepsWakesAndMovesByItsVelocity) {
    Object* crate = world.CreateObject("Crate");
    crate->SetActive(false);
    crate->AddComponent<CircleCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    // Asked for while the object is inactive, and it must still hold once the object is activated.
    body->Sleep();
    crate->SetActive(true);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    // Over one second the position becomes the velocity, except for y: the 5 has no effect on
    // height.
    body->SetVelocity({1, 5, -2});
    Frames(60);
    glm::vec3 p = crate->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
    EXPECT_EQ(p.y, 0.0f);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    Frames(10);
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, FreeRigidbodyTurnsItsTransformAboutTheVerticalOnly) {
    Object* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({0, 0, 0});
    crate->AddComponent<BoxCollider>()->SetSize({2, 1, 0.5f});
    crate->AddComponent<Rigidbody>();
    // Hit off-centre so it spins.
    Object* unit = Unit("Unit", {-2, 0, 0.2f});
    Walk(unit, {4, 0, 0});
    Frames(30);
    glm::vec3 up = crate->transform().rotation() * glm::vec3(0, 1, 0);
    // The z part of the turned x axis is the sine of the yaw, so 0.05 asks for a turn of about 3
    // degrees.
    glm::vec3 x = crate->transform().rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    EXPECT_GT(std::abs(x.z), 0.05f);
}

TEST_F(CharacterControllerTest, ScaledObjectScalesItsCollider) {
    Object* wall = BoxWall({5, 0, 0}, {0.2f, 10});
    Object* unit = Unit("Unit", {0, 0, 0});
    Walk(unit, {4, 0, 0});
    // Scaled after the collider was made, so the shape has to follow a later change. At the old
    // size the unit would stop at 4.4 instead of 3.5.
    wall->transform().SetLocalScale({10, 1, 1});  // now 2 wide: face at x = 4
    Frames(120);
    EXPECT_NEAR(unit->transform().position().x, 4.0f - 0.5f, 0.02f);
}

}  // namespace
