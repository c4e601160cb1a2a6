/*
 * Checks that frames can be drawn into a render target and read back as pixels. The null device
 * only fills the target with the clear colour, so the box in each frame affects the counters but
 * not the pixels.
 */
#include "engine/render/null/NullRenderDevice.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NullRenderTargetTest : public ::testing::Test {
protected:
    // The frame keeps pointers to the target, box and material, so it must not outlive them.
    RenderFrame Into(const RenderTarget& target, const glm::vec4& clear) {
        RenderFrame frame;
        frame.Target = &target;
        frame.ClearColor = clear;
        frame.Draw(box, &red, glm::mat4(1.0f));
        return frame;
    }

    NullRenderDevice device;
    RenderTarget target{{4, 2}};
    Mesh box = MeshBuilder::Box();
    Material red{ShaderKind::Unlit, Color::Hex(0xFF0000)};
};

TEST_F(NullRenderTargetTest, DrawingIntoATargetFillsItWithTheClearColour) {
    device.Render(Into(target, Color::Hex(0x204060, 0.4f)));
    const Image pixels = device.ReadPixels(target);
    ASSERT_EQ(pixels.Width(), 4);
    ASSERT_EQ(pixels.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        // Pixels hold red in the lowest byte and alpha in the highest: 0.4 * 255 = 102 = 0x66,
        // then blue 60, green 40, red 20.
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixels.Pixel(x, y), 0x66604020u);
    }
}

TEST_F(NullRenderTargetTest, ATargetNeverDrawnIntoReadsTransparentBlack) {
    const Image pixels = device.ReadPixels(target);
    ASSERT_EQ(pixels.Width(), 4);
    EXPECT_EQ(pixels.Pixel(1, 1), 0u);
}

TEST_F(NullRenderTargetTest, AFrameThatDoesNotClearKeepsWhatTheTargetHolds) {
    device.Render(Into(target, Color::Hex(0x0000FF)));
    RenderFrame over = Into(target, Color::Hex(0x00FF00));
    over.ClearBeforeDrawing = false;
    device.Render(over);
    // Opaque blue from the first frame. Had the second one cleared, this would be green,
    // 0xFF00FF00.
    EXPECT_EQ(device.ReadPixels(target).Pixel(0, 0), 0xFFFF0000u);
}

TEST_F(NullRenderTargetTest, TargetFramesAreCountedLikeWindowFrames) {
    device.Render(Into(target, Color::Clear));
    EXPECT_EQ(device.Stats().DrawCalls, 1u);
    EXPECT_EQ(device.Stats().Frames, 1u);
}

}  // namespace
}  // namespace engine
