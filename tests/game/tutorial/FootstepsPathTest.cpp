/*
 * Checks the footstep trail that runs from a source object to a target: how many points it has,
 * the curve they lie on, how it follows its ends and when it removes itself. The points are worked
 * out when the world steps, so a test moves or destroys an end first, steps, and then reads
 * Points(). The last tests cover a path spawned from its template, the line it adds to a render
 * frame, and the footprint tile.
 */
#include "game/tutorial/FootstepsPath.h"
#include "game/tutorial/FootstepsTexture.h"
#include "game/utils/BezierUtils.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/RenderFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

using namespace game;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class FootstepsPathTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(UPTOWN_ASSETS); }
    engine::Object* At(const char* name, glm::vec3 position) {
        engine::Object* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        return o;
    }
    // A path object at (1, 0, -1) bent toward itself, as the steps make it.
    FootstepsPath* MakePath(engine::Object* source, engine::Object* target) {
        engine::Object* o = At("Path", {1, 0, -1});
        auto* path = o->AddComponent<FootstepsPath>();
        path->Init(source->ref(), target->ref(), o->ref());
        return path;
    }

    engine::World world;
};

}  // namespace

TEST_F(FootstepsPathTest, PointCountIsDistanceLessAQuarterTimesSegmentsPerUnit) {
    struct Case {
        float distance;
        size_t points;
    };
    // Distance less 0.25, times 3, cut down to a whole number: 0.5 gives 0.75 and so 0 points, 0.6
    // gives 1.05 and so 1, 4 gives 11.25 and so 11. Below 0.25 the product is negative and must
    // still come out as 0.
    for (Case c : {Case{0.0f, 0}, Case{0.2f, 0}, Case{0.25f, 0}, Case{0.5f, 0}, Case{0.6f, 1},
                   Case{1.25f, 3}, Case{4.0f, 11}}) {
        engine::Object* source = At("Source", {0, 0, 0});
        engine::Object* target = At("Target", {c.distance, 0, 0});
        FootstepsPath* path = MakePath(source, target);
        world.Step(FRAME);
        EXPECT_EQ(path->Points().size(), c.points) << "distance " << c.distance;
        for (engine::Object* o : {source, target, &path->object()}) engine::Object::Destroy(o);
        world.Step(FRAME);
    }
}

TEST_F(FootstepsPathTest, TrailEndsOnTheTargetAndBowsTowardThePathObject) {
    engine::Object* source = At("Source", {-2, 0, 3});
    engine::Object* target = At("Target", {2, 0, 3});
    FootstepsPath* path = MakePath(source, target);
    world.Step(FRAME);
    const auto& points = path->Points();
    ASSERT_EQ(points.size(), 11u);  // (4 - 0.25) x 3, truncated
    const glm::vec3 origin(1, 0, -1), lift(0, 0.35f, 0);
    const glm::vec3 mid(0, 0, 3);
    // The control point is pulled from the midpoint toward the path object by ln(length - 0.25 +
    // 1). For 4 units that is ln 4.75, about 1.56, so longer trails bow further, but ever more
    // slowly.
    const glm::vec3 control = mid + glm::normalize(origin - mid) * std::log(3.75f + 1.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        // The first point is already one eleventh along the curve and the last has u = 1, so no
        // point lies on the source while the trail ends on the target.
        const float u = static_cast<float>(i + 1) / 11.0f;
        const glm::vec3 expected =
            exGetBeizerPoint(glm::vec3(-2, 0, 3), control, glm::vec3(2, 0, 3), u);
        // Stored points are relative to the path object and raised by 0.35, so the origin is added
        // and the lift taken off before comparing with the world curve.
        EXPECT_NEAR(glm::distance(points[i] + origin - lift, expected), 0.0f, 1e-4f) << i;
    }
    EXPECT_NEAR(glm::distance(points.back(), glm::vec3(2, 0, 3) - origin + lift), 0.0f, 1e-5f);
    EXPECT_LT(points[5].z + origin.z, 3.0f);
}

TEST_F(FootstepsPathTest, TrailFollowsThePlayerEachFrame) {
    engine::Object* source = At("Source", {0, 0, 0});
    engine::Object* target = At("Target", {3.25f, 0, 0});
    FootstepsPath* path = MakePath(source, target);
    world.Step(FRAME);
    // (3.25 - 0.25) x 3 = 9. With the source at x = 2 there are 1.25 units left and 3 points; at
    // 3.2 the 0.05 left is under the quarter unit, so the trail is empty.
    EXPECT_EQ(path->Points().size(), 9u);
    source->transform().SetPosition({2, 0, 0});
    world.Step(FRAME);
    EXPECT_EQ(path->Points().size(), 3u);
    source->transform().SetPosition({3.2f, 0, 0});
    world.Step(FRAME);
    EXPECT_TRUE(path->Points().empty());
}

TEST_F(FootstepsPathTest, TrailRemovesItselfOnceAnEndIsGone) {
    engine::Object* source = At("Source", {0, 0, 0});
    engine::Object* target = At("Target", {5, 0, 0});
    FootstepsPath* path = MakePath(source, target);
    // Taken while the path is alive: the component pointer can't be used once the trail has
    // destroyed itself, but a ref can still be asked.
    auto pathObject = path->object().ref();
    world.Step(FRAME);
    engine::Object::Destroy(target);
    world.Step(FRAME);
    world.Step(FRAME);
    EXPECT_FALSE(pathObject.IsAlive());
    EXPECT_TRUE(source->ref().IsAlive());
}

TEST_F(FootstepsPathTest, PathFromTheTemplateStandsAtOneZeroMinusOneAndDrawsInWorldSpace) {
    engine::Object* source = At("Source", {0, 0, 0});
    engine::Object* target = At("Target", {0, 0, 6});
    auto object =
        FootstepsPath::Spawn("Tutorial/Tutorial_FootstepsObject", source->ref(), target->ref());
    ASSERT_TRUE(object.IsAlive());
    EXPECT_EQ(object->transform().position(), glm::vec3(1, 0, -1));
    auto* path = object->GetComponent<FootstepsPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsReady());
    EXPECT_TRUE(path->IsLineEnabled());
    world.Step(FRAME);

    engine::RenderFrame frame;
    path->Contribute(frame);
    ASSERT_EQ(frame.Lines.size(), 1u);
    const engine::LineDraw& line = frame.Lines[0];
    ASSERT_EQ(line.Points.size(), path->Points().size());
    // This is the target plus the 0.35 lift. The path object's (1, 0, -1) is not subtracted here,
    // unlike in Points().
    EXPECT_NEAR(glm::distance(line.Points.back(), glm::vec3(0, 0.35f, 6)), 0.0f, 1e-4f);
    EXPECT_EQ(line.Material, &FootstepsTexture::TrailMaterial());
    EXPECT_EQ(line.Width, path->Width);
}

TEST_F(FootstepsPathTest, FootprintTileHasPrintsOnAClearGround) {
    const engine::Image tile = FootstepsTexture::MakeTile(64);
    auto alpha = [&](int x, int y) { return (tile.Pixel(x, y) >> 24) & 0xFFu; };
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(32, 32), 0u);
    EXPECT_GT(alpha(16, 19), 200u);  // left sole
    EXPECT_GT(alpha(48, 45), 200u);  // right sole
}
