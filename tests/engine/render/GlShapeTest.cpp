#include "engine/render/RenderFrame.h"
#include "engine/render/gl/Screenshot.h"

#include "support/GlTestWindow.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using GlShapeTest = testing::GlDeviceTest;

// Looking straight down on the ground, 10 m across the 64-pixel view.
RenderFrame TopDown() {
    RenderFrame frame;
    frame.ViewCamera.Viewport = {64, 64};  // the test window's size
    frame.ViewCamera.Projection = ProjectionMode::Orthographic;
    frame.ViewCamera.OrthographicSize = 5.0f;
    frame.ViewCamera.Position = {0.0f, 10.0f, 0.0f};
    frame.ViewCamera.LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    frame.ClearColor = Color::Hex(0x000000);
    return frame;
}

// Red of the pixel under ground point (x, z).
int RedAt(const Image& shot, const Camera& camera, float x, float z) {
    const glm::vec3 p = camera.WorldToScreenPoint({x, 0.0f, z});
    return static_cast<int>(shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFu);
}

TEST_P(GlShapeTest, OutlinesPaintTheirBandAndLeaveTheInsideClear) {
    RenderFrame frame = TopDown();
    frame.DrawRing({-2.5f, 0.0f, 0.0f}, 2.0f, 0.6f, Color::Hex(0xFF0000));
    frame.DrawRoundedRect({2.5f, 0.0f, 0.0f}, {4.0f, 6.0f}, 0.5f, 0.6f, Color::Hex(0xFF0000));
    device->Render(frame);
    const Image shot = Screenshot::Capture({kSize, kSize});
    EXPECT_GT(RedAt(shot, frame.ViewCamera, -2.5f + 1.7f, 0.0f), 200);  // middle of the ring's band
    EXPECT_LT(RedAt(shot, frame.ViewCamera, -2.5f, 0.0f), 10);          // its centre
    EXPECT_GT(RedAt(shot, frame.ViewCamera, 2.5f, -2.7f),
              200);  // middle of the rectangle's top band
    EXPECT_LT(RedAt(shot, frame.ViewCamera, 2.5f, 0.0f), 10);
    EXPECT_LT(RedAt(shot, frame.ViewCamera, 2.5f + 1.95f, -2.95f),
              60);  // cut off by the rounded corner
    EXPECT_EQ(device->Stats().DrawCalls, 1u);
}

TEST_P(GlShapeTest, FilledShapesAreSolidInsideTheirRim) {
    RenderFrame frame = TopDown();
    frame.DrawRing({0.0f, 0.0f, 0.0f}, 3.0f, 0.5f, Color::Hex(0xFF0000)).Filled = true;
    frame.DrawGroundLine({-4.5f, 0.0f, 4.0f}, {4.5f, 0.0f, 4.0f}, 0.8f, Color::Hex(0xFF0000));
    device->Render(frame);
    const Image shot = Screenshot::Capture({kSize, kSize});
    EXPECT_GT(RedAt(shot, frame.ViewCamera, 0.0f, 0.0f), 200);
    EXPECT_GT(RedAt(shot, frame.ViewCamera, 2.0f, 0.0f), 200);
    EXPECT_LT(RedAt(shot, frame.ViewCamera, 3.3f, -3.3f), 10);  // outside the disc
    EXPECT_GT(RedAt(shot, frame.ViewCamera, 4.3f, 4.0f),
              200);  // the line is solid up to its square end
    EXPECT_LT(RedAt(shot, frame.ViewCamera, 0.0f, 3.3f), 10);  // and soft only across its width
}

INSTANTIATE_TEST_SUITE_P(Apis, GlShapeTest, ::testing::Values(false, true), testing::ApiName);

}  // namespace
}  // namespace engine
