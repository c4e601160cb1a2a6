/*
 * Draws frames through an OpenGL device and judges the result by reading pixels back or by reading
 * the device's counters. One fixed scene serves two tests: its picture is compared with a stored
 * PNG within a tolerance, and its counters are compared with those of NullRenderDevice for the
 * same frame. The other tests use tiny frames whose exact pixel values can be worked out by hand.
 * Each test runs twice, once per value of the bool parameter, under the suffixes Gl33 and Gles3.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include "engine/platform/Window.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/null/NullRenderDevice.h"

#include "support/GlTestWindow.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Side of the square view in pixels. The golden image must have this size, and the overlay
// positions in Fill are literal pixels chosen for it, so a new value needs both redone.
constexpr int kSize = 128;

// Starts from the path the compiler was given for this source, so the image is found beside the
// test source and not beside the binary.
std::string GoldenPath(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / "golden" / name).string();
}

// A small street corner: ground, a building, a kiosk, a unit with its shadow,
// a row of money bundles, a zone ring, a level label and a progress bar.
struct GoldenScene {
    Mesh ground = MeshBuilder::Plane(30.0f, 30.0f);
    Mesh building = MeshBuilder::RoundedBox({3.0f, 2.4f, 2.0f}, 0.15f, 2);
    Mesh roof = MeshBuilder::Box({3.3f, 0.25f, 2.3f});
    Mesh kiosk = MeshBuilder::Cylinder(0.6f, 1.2f, 10);
    Mesh body = MeshBuilder::Capsule(0.35f, 1.3f, 10, 2);
    Mesh head = MeshBuilder::Sphere(0.28f, 1);
    Mesh bundle = MeshBuilder::Box({0.5f, 0.14f, 0.3f});
    Material sand{ShaderKind::Lit, Color::Hex(0xE9C79A)};
    Material brick{ShaderKind::Lit, Color::Hex(0xD9694A)};
    Material cream{ShaderKind::Lit, Color::Hex(0xFFF1D6)};
    Material teal{ShaderKind::Lit, Color::Hex(0x4FA3A5)};
    Material skin{ShaderKind::Lit, Color::Hex(0xF2B544)};
    Material money{ShaderKind::Lit, Color::Hex(0x6DBE6A)};
    std::vector<glm::mat4> row;

    void Fill(RenderFrame& frame) {
        frame.ViewCamera.Viewport = {kSize, kSize};
        frame.ViewCamera.FieldOfView = 40.0f;
        frame.ViewCamera.Position = {0.0f, 7.5f, 7.0f};
        frame.ViewCamera.LookAt({0.0f, 0.0f, 0.0f});
        // Meshes are centred on their origin, so an object stands on the ground when y is half its
        // height: the building is 2.4 high and sits at 1.2, a bundle is 0.14 high and sits at
        // 0.07.
        auto at = [](float x, float y, float z) {
            return glm::translate(glm::mat4(1.0f), {x, y, z});
        };
        frame.Draw(ground, &sand, glm::mat4(1.0f));
        frame.Draw(building, &brick, at(-1.6f, 1.2f, -2.2f));
        frame.Draw(roof, &cream, at(-1.6f, 2.5f, -2.2f));
        frame.Draw(kiosk, &teal, at(2.4f, 0.6f, -1.8f));
        frame.Draw(body, &skin, at(0.6f, 0.65f, 1.0f));
        frame.Draw(head, &cream, at(0.6f, 1.5f, 1.0f));
        frame.DrawShadow({0.6f, 0.0f, 1.0f}, 0.6f);
        frame.DrawShadow({2.4f, 0.0f, -1.8f}, 0.9f, 0.7f);
        // Without the clear, a second Fill would add six more bundles and change the instance
        // count.
        row.clear();
        for (int i = 0; i < 6; ++i)
            row.push_back(at(-2.5f + static_cast<float>(i) * 0.6f, 0.07f, 2.6f));
        frame.DrawInstanced(bundle, &money, row);
        frame.DrawRing({2.4f, 0.0f, 1.4f}, 1.0f, 0.12f, Color::Hex(0xFFFFFF, 0.9f));
        OverlayText& label =
            frame.DrawText("LVL 3", {64.0f, 6.0f}, 20.0f, Color::White, TextAlign::Center);
        label.OutlineWidth = 2.0f;
        label.OutlineColor = Color::Hex(0x5A3A2A);
        // The bar is centred: 24 + 80 + 24 = 128. The fill below is inset by 2 pixels on each
        // side, so its radius is 6 - 2 = 4 and the two curves stay parallel.
        frame.DrawQuad({24.0f, 108.0f}, {80.0f, 12.0f}, Color::Hex(0x3B2F2A, 0.85f)).CornerRadius =
            6.0f;
        OverlayQuad& fill = frame.DrawQuad({26.0f, 110.0f}, {76.0f, 8.0f}, Color::Hex(0x8BD46E));
        fill.Fill = FillMethod::Horizontal;
        fill.FillAmount = 0.6f;
        fill.CornerRadius = 4.0f;
    }
};

// Mean is the average absolute difference per colour channel on the 0 to 255 scale; BadShare is a
// fraction from 0 to 1.
struct Difference {
    double Mean = 0.0;
    double BadShare = 0.0;  // pixels with a channel off by more than 24
};

// Both images must have the same size and at least one pixel: the loop is bounded by the first
// image alone, and the totals are divided by its pixel count. The caller asserts the sizes first.
Difference Compare(const Image& a, const Image& b) {
    Difference d;
    const auto& pa = a.Bytes();
    const auto& pb = b.Bytes();
    size_t bad = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        // Bytes come four to a pixel; the fourth, alpha, is left out of the comparison.
        for (size_t c = 0; c < 3; ++c) {
            int delta = std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c]));
            d.Mean += delta;
            worst = std::max(worst, delta);
        }
        // Adds one per pixel however many channels are off. A worst difference of exactly 24 still
        // passes.
        bad += worst > 24;
    }
    d.Mean /= static_cast<double>(pa.size() / 4 * 3);
    d.BadShare = static_cast<double>(bad) / static_cast<double>(pa.size() / 4);
    return d;
}

class GlRenderDeviceTest : public testing::GlDeviceFixture<kSize> {};

TEST_P(GlRenderDeviceTest, SceneMatchesTheGoldenImage) {
    GoldenScene scene;
    RenderFrame frame;
    scene.Fill(frame);
    device->Render(frame);
    const Image shot = Screenshot::Capture(window->DrawableSize());
    ASSERT_EQ(shot.Width(), kSize);
    ASSERT_EQ(shot.Height(), kSize);

    const std::string golden = GoldenPath("scene.png");
    // Any value of the variable counts, even 0. Only the run with parameter false writes the file,
    // and the skip ends that run; the other run goes on to compare its own picture with the stored
    // one.
    if (std::getenv("UPTOWN_UPDATE_GOLDEN") && !GetParam()) {
        ASSERT_TRUE(shot.SavePng(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto expected = Image::LoadPng(golden);
    ASSERT_TRUE(expected.has_value())
        << "no golden image at " << golden << " (run with UPTOWN_UPDATE_GOLDEN=1 to make it)";
    ASSERT_EQ(expected->Width(), kSize);
    ASSERT_EQ(expected->Height(), kSize);
    const Difference d = Compare(shot, *expected);
    // At 128 x 128 there are 16384 pixels, so the share limit allows 81 bad pixels and fails at
    // 82. The mean catches a slight shift over the whole picture that no single pixel would
    // reveal.
    if (d.Mean > 1.0 || d.BadShare > 0.005) {
        const std::string actual = ::testing::TempDir() + "render-golden-actual.png";
        shot.SavePng(actual);
        ADD_FAILURE() << "differs from " << golden << ": mean " << d.Mean << ", "
                      << d.BadShare * 100.0 << "% of pixels off; this frame is in " << actual;
    }
}

TEST_P(GlRenderDeviceTest, DrawCallsMatchTheNullDevice) {
    GoldenScene scene;
    RenderFrame frame;
    scene.Fill(frame);
    NullRenderDevice null;
    device->Render(frame);
    null.Render(frame);
    EXPECT_EQ(device->Stats().DrawCalls, null.Stats().DrawCalls);
    EXPECT_EQ(device->Stats().Instances, null.Stats().Instances);
    EXPECT_EQ(device->Stats().Triangles, null.Stats().Triangles);
    EXPECT_GT(device->Stats().Uploads, 0u);
    // The same unchanged frame needs no new uploads, and the counter falling back to zero also
    // shows that it covers one Render and not a running total.
    device->Render(frame);
    EXPECT_EQ(device->Stats().Uploads, 0u);
}

TEST_P(GlRenderDeviceTest, ClearColourFillsAnEmptyFrame) {
    RenderFrame frame;
    frame.ViewCamera.Viewport = {kSize, kSize};
    frame.ClearColor = Color::Hex(0x204060);
    device->Render(frame);
    const Image shot = Screenshot::Capture({kSize, kSize});
    // Pixel keeps red in the lowest byte and alpha in the highest, so 0x204060 reads back as
    // 0xFF604020.
    EXPECT_EQ(shot.Pixel(0, 0), 0xFF604020u);
    EXPECT_EQ(shot.Pixel(kSize - 1, kSize - 1), 0xFF604020u);
    EXPECT_EQ(device->Stats().DrawCalls, 0u);
}

TEST_P(GlRenderDeviceTest, AChangedMeshIsUploadedAgain) {
    Mesh mesh = MeshBuilder::Quad(200.0f, 200.0f);
    Material flat(ShaderKind::Unlit, Color::Hex(0xFF0000));
    flat.DoubleSided = true;
    RenderFrame frame;
    frame.ViewCamera.Viewport = {kSize, kSize};
    frame.ViewCamera.Position = {0.0f, 0.0f, -10.0f};
    frame.Draw(mesh, &flat, glm::mat4(1.0f));
    device->Render(frame);
    EXPECT_EQ(Screenshot::Capture({kSize, kSize}).Pixel(64, 64), 0xFF0000FFu);
    // The material stays red and vertex colours multiply it, so green vertices give black: (1, 0,
    // 0) times (0, 1, 0). The frame is not rebuilt, so it must refer to this mesh and not to a
    // copy.
    for (glm::vec4& c : mesh.Colors) c = Color::Hex(0x00FF00);
    mesh.MarkChanged();
    device->Render(frame);
    EXPECT_EQ(Screenshot::Capture({kSize, kSize}).Pixel(64, 64), 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Apis, GlRenderDeviceTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? std::string("Gles3") : std::string("Gl33");
                         });

}  // namespace
}  // namespace engine
