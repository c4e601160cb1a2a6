/*
 * Checks the conversions between world and screen, the camera's axes, and its aspect and layer
 * mask. Most tests share TiltedCamera, which looks down at an angle so that mistakes in any one
 * axis show up. The parameterised suite runs the round trips in both projection modes: a world
 * point goes to the screen and comes back either directly or as a ray. Screen points are in
 * pixels, with depth in z.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Looks from (3, 20, 18) at (1, 0, -2), about 28.4 units away. That target projects to the middle
// of the 720 x 1280 viewport, (360, 640), which the tests use as the screen centre.
Camera TiltedCamera(ProjectionMode mode) {
    Camera camera;
    camera.Projection = mode;
    camera.Viewport = {720, 1280};
    camera.Position = {3.0f, 20.0f, 18.0f};
    camera.LookAt({1.0f, 0.0f, -2.0f});
    return camera;
}

class CameraProjectionTest : public ::testing::TestWithParam<ProjectionMode> {};

TEST_P(CameraProjectionTest, ProjectThenUnprojectReturnsThePoint) {
    const Camera camera = TiltedCamera(GetParam());
    for (const glm::vec3& p : {glm::vec3(1.0f, 0.0f, -2.0f), glm::vec3(-4.0f, 0.0f, 3.0f),
                               glm::vec3(5.0f, 2.5f, -8.0f), glm::vec3(0.0f, 1.0f, 10.0f)}) {
        // The z of the screen point carries the depth, which is what lets ScreenToWorldPoint find
        // the one point on the ray instead of the whole ray.
        const glm::vec3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
    }
}

TEST_P(CameraProjectionTest, RayThroughScreenCentreGoesAlongForward) {
    const Camera camera = TiltedCamera(GetParam());
    const Ray ray = camera.ScreenPointToRay({360.0f, 640.0f});
    ExpectNear(ray.Direction, camera.Forward(), 1e-5f);
    // Rays start on the near plane, not at the camera's position, in both modes.
    ExpectNear(ray.Origin, camera.Position + camera.Forward() * camera.NearClip, 1e-4f);
}

TEST_P(CameraProjectionTest, RayThroughAProjectedPointHitsIt) {
    const Camera camera = TiltedCamera(GetParam());
    const glm::vec3 target(-3.0f, 0.0f, 4.0f);
    const glm::vec3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // The plane is given by a point and a normal, here the ground y = 0. The target lies on it, so
    // the ray must meet the plane exactly there.
    const auto t = ray.IntersectPlane(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(t.has_value());
    ExpectNear(ray.At(*t), target, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BothModes, CameraProjectionTest,
                         ::testing::Values(ProjectionMode::Perspective,
                                           ProjectionMode::Orthographic),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return info.param == ProjectionMode::Perspective
                                        ? std::string("Perspective")
                                        : std::string("Orthographic");
                         });

TEST(CameraTest, ScreenOriginIsTopLeft) {
    const Camera camera = TiltedCamera(ProjectionMode::Perspective);
    const glm::vec3 ahead = camera.Position + camera.Forward() * 10.0f;
    // Screen y grows downwards, so a point above the view's centre gets a y smaller than 640.
    const glm::vec3 upLeft = camera.WorldToScreenPoint(ahead + camera.Up() - camera.Right());
    EXPECT_LT(upLeft.x, 360.0f);
    EXPECT_LT(upLeft.y, 640.0f);
    const glm::vec3 downRight = camera.WorldToScreenPoint(ahead - camera.Up() + camera.Right());
    EXPECT_GT(downRight.x, 360.0f);
    EXPECT_GT(downRight.y, 640.0f);
}

TEST(CameraTest, DepthIsDistanceAlongForwardAndNegativeBehind) {
    const Camera camera = TiltedCamera(ProjectionMode::Perspective);
    // The point is 2 units off the axis, so its straight-line distance is about 7.28; the expected
    // 7 shows that depth ignores the sideways part.
    EXPECT_NEAR(
        camera.WorldToScreenPoint(camera.Position + camera.Forward() * 7.0f + camera.Up() * 2.0f).z,
        7.0f, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint(camera.Position - camera.Forward() * 3.0f).z, 0.0f);
}

TEST(CameraTest, HalfTurnAboutUpLooksDownMinusZWithPlusXOnTheRight) {
    Camera camera;
    // A half turn about y negates x and z, so an unrotated camera faces +z with -x on its right.
    camera.Rotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(camera.Forward(), {0.0f, 0.0f, -1.0f}, 1e-6f);
    ExpectNear(camera.Right(), {1.0f, 0.0f, 0.0f}, 1e-6f);
    // No viewport is set in this test, so the 360 depends on the camera's default one.
    EXPECT_GT(camera.WorldToScreenPoint({1.0f, 0.0f, -5.0f}).x, 360.0f);
}

TEST(CameraTest, LookAtKeepsTheHorizonLevel) {
    Camera camera = TiltedCamera(ProjectionMode::Perspective);
    ExpectNear(camera.Forward(), glm::normalize(glm::vec3(1.0f, 0.0f, -2.0f) - camera.Position),
               1e-5f);
    // A level right axis means no roll; the check on Up below rules out the upside-down solution,
    // which is level as well.
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-5f);
    EXPECT_GT(camera.Up().y, 0.0f);
}

TEST(CameraTest, LookingStraightDownStillHasAnUp) {
    Camera camera;
    camera.Position = {0.0f, 10.0f, 0.0f};
    // The view direction is parallel to the world's up, so their cross product is zero and gives
    // no right axis. Normalising it would yield NaN, which fails the length check.
    camera.LookAt({0.0f, 0.0f, 0.0f});
    ExpectNear(camera.Forward(), {0.0f, -1.0f, 0.0f}, 1e-5f);
    EXPECT_NEAR(glm::length(camera.Up()), 1.0f, 1e-5f);
}

TEST(CameraTest, AspectComesFromTheViewport) {
    Camera camera;
    camera.Viewport = {720, 1280};
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    // A viewport without area gives 1 instead of dividing zero by zero.
    camera.Viewport = {0, 0};
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST(CameraTest, CullingMaskSelectsLayers) {
    Camera camera;
    // Bit 31 is set on purpose: where the processor wraps shift counts, an unchecked layer -1
    // would land on it and look visible. Layers outside 0 to 31 must be turned down before
    // shifting.
    camera.CullingMask = (1u << 5) | (1u << 31);
    EXPECT_TRUE(camera.SeesLayer(5));
    EXPECT_TRUE(camera.SeesLayer(31));
    EXPECT_FALSE(camera.SeesLayer(0));
    EXPECT_FALSE(camera.SeesLayer(-1));
    EXPECT_FALSE(camera.SeesLayer(32));
}

}  // namespace
}  // namespace engine
