/*
 * Checks rendering into offscreen targets: what lands in them, what they hold between frames, and
 * how they look when sampled as textures. A test builds a frame with FrameFor, draws large unlit
 * quads into it and renders it, then reads a target with ReadPixels or the window with
 * Screenshot::Capture. Expected values are exact, with red in the lowest byte and alpha in the
 * highest. Pictures are split into an upper and a lower half so that a vertical flip shows.
 */
#include "engine/render/RenderTarget.h"

#include "support/GlTestWindow.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/gl/Screenshot.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

using GlRenderTargetTest = testing::GlDeviceTest;

glm::mat4 At(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

// A camera at z = -10 looking along +z: y up on screen, x to the left.
RenderFrame FrameFor(glm::ivec2 viewport, const RenderTarget* target) {
    RenderFrame frame;
    frame.ViewCamera.Viewport = viewport;
    frame.ViewCamera.Position = {0.0f, 0.0f, -10.0f};
    // Null sends the frame to the window. Otherwise this is a plain pointer, so the caller keeps
    // the target alive until the frame is rendered.
    frame.Target = target;
    return frame;
}

// Quads far larger than the view, so their outer edges never show. The top half is 100 high and
// covers y from 0 to 100 once moved up by 50, which puts its lower edge across the middle of the
// screen.
class Scene {
public:
    Scene() {
        // With both sides drawn, the expected pixels do not depend on winding or on which way the
        // camera faces the quad.
        red.DoubleSided = true;
        picture.DoubleSided = true;
    }
    // The upper half of the view (y from 0 up).
    Mesh topHalf = MeshBuilder::Quad(200.0f, 100.0f);
    Mesh full = MeshBuilder::Quad(200.0f, 200.0f);
    Material red{ShaderKind::Unlit, Color::Hex(0xFF0000)};
    Material picture{ShaderKind::Unlit};
};

TEST_P(GlRenderTargetTest, AFrameDrawnIntoAPooledTargetReadsBackTopRowFirstWithItsAlpha) {
    Scene scene;
    RenderTargetPool pool;
    std::shared_ptr<RenderTarget> target = pool.Get(32, 16);
    RenderFrame frame = FrameFor({32, 16}, target.get());
    frame.ClearColor = Color::Hex(0x204060, 0.4f);
    frame.Draw(scene.topHalf, &scene.red, At(0.0f, 50.0f, 0.0f));
    device->Render(frame);

    const Image pixels = device->ReadPixels(*target);
    ASSERT_EQ(pixels.Width(), 32);
    ASSERT_EQ(pixels.Height(), 16);
    // Row 1 lies in the red upper half and row 14 in the untouched lower half. There the clear
    // colour keeps its alpha: 0.4 x 255 = 102 = 0x66.
    EXPECT_EQ(pixels.Pixel(16, 1), 0xFF0000FFu);
    EXPECT_EQ(pixels.Pixel(16, 14), 0x66604020u);
}

TEST_P(GlRenderTargetTest, DrawingIntoATargetLeavesTheWindowAlone) {
    Scene scene;
    // The window is painted first, so a draw that leaked out of the target would turn its centre
    // red.
    RenderFrame window = FrameFor({kSize, kSize}, nullptr);
    window.ClearColor = Color::Hex(0x3060A0);
    device->Render(window);
    RenderTarget target({16, 16});
    RenderFrame offscreen = FrameFor({16, 16}, &target);
    offscreen.Draw(scene.full, &scene.red, glm::mat4(1.0f));
    device->Render(offscreen);
    EXPECT_EQ(Screenshot::Capture({kSize, kSize}).Pixel(kSize / 2, kSize / 2), 0xFFA06030u);
}

TEST_P(GlRenderTargetTest, MaterialsAndUiImagesSampleATargetRightSideUp) {
    Scene scene;
    RenderTarget target({32, 32});
    RenderFrame offscreen = FrameFor({32, 32}, &target);
    offscreen.ClearColor = Color::Hex(0x00FF00);
    offscreen.Draw(scene.topHalf, &scene.red, At(0.0f, 50.0f, 0.0f));
    device->Render(offscreen);

    // The target now holds red above green. It is shown once through a mesh material and once
    // through a UI quad, since each has its own texture coordinates and either could be upside
    // down alone. Both halves are even from left to right, so a horizontal mirror would go
    // unnoticed.
    scene.picture.MainTexture = target.ColorTexture();
    RenderFrame mesh = FrameFor({kSize, kSize}, nullptr);
    mesh.Draw(scene.full, &scene.picture, glm::mat4(1.0f));
    device->Render(mesh);
    Image shot = Screenshot::Capture({kSize, kSize});
    EXPECT_EQ(shot.Pixel(kSize / 2, 4), 0xFF0000FFu);
    EXPECT_EQ(shot.Pixel(kSize / 2, kSize - 4), 0xFF00FF00u);

    RenderFrame ui = FrameFor({kSize, kSize}, nullptr);
    ui.DrawQuad({0.0f, 0.0f}, {static_cast<float>(kSize), static_cast<float>(kSize)}, Color::White,
                target.ColorTexture().get());
    device->Render(ui);
    shot = Screenshot::Capture({kSize, kSize});
    EXPECT_EQ(shot.Pixel(kSize / 2, 4), 0xFF0000FFu);
    EXPECT_EQ(shot.Pixel(kSize / 2, kSize - 4), 0xFF00FF00u);
}

TEST_P(GlRenderTargetTest, ATargetNeverDrawnIntoReadsTransparentBlack) {
    Scene scene;
    RenderTarget target({8, 4});
    const Image pixels = device->ReadPixels(target);
    ASSERT_EQ(pixels.Width(), 8);
    EXPECT_EQ(pixels.Pixel(3, 2), 0u);

    scene.picture.MainTexture = target.ColorTexture();
    RenderFrame frame = FrameFor({kSize, kSize}, nullptr);
    // White behind the quad tells a quad drawn black from a quad that was not drawn at all.
    frame.ClearColor = Color::White;
    frame.Draw(scene.full, &scene.picture, glm::mat4(1.0f));
    device->Render(frame);
    EXPECT_EQ(Screenshot::Capture({kSize, kSize}).Pixel(kSize / 2, kSize / 2), 0xFF000000u);
}

TEST_P(GlRenderTargetTest, AFrameThatDoesNotClearDrawsOverWhatTheTargetHolds) {
    Scene scene;
    RenderTarget target({16, 16});
    RenderFrame first = FrameFor({16, 16}, &target);
    first.ClearColor = Color::Hex(0x0000FF);
    device->Render(first);
    RenderFrame second = FrameFor({16, 16}, &target);
    // The blue of the first frame must survive below the red quad; with a clear it would be
    // replaced by the second frame's own clear colour.
    second.ClearBeforeDrawing = false;
    second.Draw(scene.topHalf, &scene.red, At(0.0f, 50.0f, 0.0f));
    device->Render(second);
    const Image pixels = device->ReadPixels(target);
    EXPECT_EQ(pixels.Pixel(8, 1), 0xFF0000FFu);
    EXPECT_EQ(pixels.Pixel(8, 14), 0xFFFF0000u);
}

TEST_P(GlRenderTargetTest, ATargetSampledWhileDrawnIntoReadsTransparentBlack) {
    Scene scene;
    RenderTarget target({16, 16});
    RenderFrame fill = FrameFor({16, 16}, &target);
    fill.ClearColor = Color::Hex(0x0000FF);
    device->Render(fill);
    // The material samples the same target the next frame draws into. The expected zero is neither
    // the old blue nor the new white clear, and its alpha is zero too because the target stores
    // the alpha that was written.
    scene.picture.MainTexture = target.ColorTexture();
    RenderFrame feedback = FrameFor({16, 16}, &target);
    feedback.ClearColor = Color::White;
    feedback.Draw(scene.full, &scene.picture, glm::mat4(1.0f));
    device->Render(feedback);
    EXPECT_EQ(device->ReadPixels(target).Pixel(8, 8), 0u);
}

TEST_P(GlRenderTargetTest, ATargetGivenBackToThePoolIsTakenAgainWithItsGpuPicture) {
    Scene scene;
    RenderTargetPool pool;
    std::shared_ptr<RenderTarget> target = pool.Get(16, 16);
    // Kept only to compare identity after the release: the pool must hand back this very object
    // for a request of the same size.
    RenderTarget* raw = target.get();
    RenderFrame frame = FrameFor({16, 16}, target.get());
    frame.Draw(scene.full, &scene.red, glm::mat4(1.0f));
    device->Render(frame);
    pool.Release(target);
    std::shared_ptr<RenderTarget> again = pool.Get(16, 16);
    ASSERT_EQ(again.get(), raw);
    // Nothing is rendered between the second Get and this read, so the red can only come from the
    // earlier frame.
    EXPECT_EQ(device->ReadPixels(*again).Pixel(8, 8), 0xFF0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Apis, GlRenderTargetTest, ::testing::Values(false, true),
                         testing::ApiName);

}  // namespace
}  // namespace engine
