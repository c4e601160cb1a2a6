/*
 * Runs texture painting, the layer copy and the game's shaders on a real OpenGL context and
 * compares the pixels, or the log, with what is expected. A test first needs a window from
 * OpenTestWindow and is skipped where none can be opened. The resource root decides where shader
 * files are found and is shared by the whole process, so the former one is noted before a test
 * sets its own. GlEffectsTest owns the window, the device and the world and ends them in a fixed
 * order, while the parameterised shader test keeps everything local.
 */
#include "game/render/effects/CloneScreenFeature.h"
#include "game/render/effects/TextureMaker.h"

#include "support/GlTestWindow.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/gl/Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

// Side of the square test window in pixels, also used for the screen size, the viewport and the
// screenshot.
constexpr int kSize = 64;

std::filesystem::path RepositoryAssets() {
    // Starts from this source file's path: five steps up pass effects, render, game and tests and
    // reach the repository root. Moving the file to another depth changes the number of steps
    // needed.
    return std::filesystem::path(__FILE__)
               .parent_path()
               .parent_path()
               .parent_path()
               .parent_path()
               .parent_path() /
           "assets";
}

// Each channel of a packed pixel within `tolerance` of the colour's.
testing::AssertionResult Near(uint32_t pixel, const glm::vec4& color, int tolerance) {
    const uint32_t expected = engine::Color::Pack(color);
    // Channels are compared one byte at a time, since a difference between whole packed numbers
    // would say little about how close the colours are. With a tolerance of 2, 0x80 against 0x82
    // passes and 0x80 against 0x83 fails.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((pixel >> shift) & 0xFFu),
                  b = static_cast<int>((expected >> shift) & 0xFFu);
        if (std::abs(a - b) > tolerance) {
            return testing::AssertionFailure()
                   << std::hex << "pixel 0x" << pixel << " is not near 0x" << expected;
        }
    }
    return testing::AssertionSuccess();
}

class GlEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = engine::testing::OpenTestWindow(kSize, false, error);
        if (!window) GTEST_SKIP() << "no GL context here (" << error << ")";
        _previousRoot = engine::Resources::Root();
    }
    void TearDown() override {
        // The order matters: the world and the device may hold GL resources, which have to be
        // released while the window's context still exists. Resetting an empty pointer does
        // nothing, so this also holds for tests that never made a world or a device.
        world.reset();
        device.reset();
        window.reset();
        // After a skip in SetUp the root was never noted and is still empty, so the resources are
        // left as they are.
        if (!_previousRoot.empty()) engine::Resources::SetRoot(_previousRoot);
    }
    // Needs `world`, which the test itself must create first. Unlike EffectsTest::Build it catches
    // nothing, so a read error leaves as an exception.
    engine::Object* Build(const std::string& text) {
        world->SuspendLifecycle();
        engine::LoadContext ctx;
        engine::Object* obj = engine::ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr,
                                                               nullptr, ctx, "");
        engine::ObjectReader::ResolveFixups(ctx);
        world->ResumeLifecycle();
        world->RunCreation(*obj);
        return obj;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderDevice> device;
    std::unique_ptr<engine::World> world;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(GlEffectsTest, TheGradientShaderPaintsTheCentreAndTheBordersColours) {
    engine::Resources::SetRoot(RepositoryAssets());
    device = engine::GlRenderDevice::Create();
    ASSERT_NE(device, nullptr);
    engine::RenderTargetPool pool;
    TextureMaker maker(device.get(), &pool);
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    material->CustomShader = "RadialGradient";
    const glm::vec4 centre = engine::Color::Hex(0xFFE0A0, 0.5f);
    const glm::vec4 borders = engine::Color::Hex(0x402010, 1.0f);
    material->SetColor("_ColorCenter", centre);
    material->SetColor("_ColorBorders", borders);
    // The maker is used in a fixed order: size and material first, then the drawing between Begin
    // and End, and the result is read only afterwards.
    maker.Setup(48, 96, engine::Color::Clear).SetMaterial(material).Begin().UsePostFX().End();
    ASSERT_NE(maker.Result(), nullptr);
    const engine::Image& pixels = maker.Result()->Pixels();
    ASSERT_EQ(pixels.Width(), 48);
    ASSERT_EQ(pixels.Height(), 96);
    // (24, 48) is the middle of the 48 by 96 texture, and the other two points are opposite
    // corners. Near compares alpha as well, so the centre must arrive with its alpha of 0.5 and
    // its colour not darkened by it. The tolerance of 2 leaves room for rounding and for the
    // gradient between pixel centres.
    EXPECT_TRUE(Near(pixels.Pixel(24, 48), centre, 2));
    EXPECT_TRUE(Near(pixels.Pixel(0, 0), borders, 2));
    EXPECT_TRUE(Near(pixels.Pixel(47, 95), borders, 2));
}

TEST_F(GlEffectsTest, TextureMakerDrawsTexturesRightSideUpWhereItIsTold) {
    device = engine::GlRenderDevice::Create();
    ASSERT_NE(device, nullptr);
    engine::Image picture(1, 2);
    // Pixels are packed with red in the lowest byte, so row 0 is opaque red and row 1 opaque
    // green.
    picture.SetPixel(0, 0, 0xFF0000FFu);
    picture.SetPixel(0, 1, 0xFF00FF00u);
    auto texture = std::make_shared<engine::Texture>(picture);
    // Nearest keeps the two rows from blending into each other, which allows exact comparisons
    // below.
    texture->Filter = engine::TextureFilter::Nearest;
    auto plain = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    engine::RenderTargetPool pool;
    TextureMaker maker(device.get(), &pool);
    // The left half gets the picture; the right half keeps the clear colour.
    maker.Setup(16, 16, engine::Color::Hex(0x0000FF))
        .SetMaterial(plain)
        .Begin()
        .DrawTexture(texture, {0.0f, 0.0f}, {0.5f, 1.0f})
        .End();
    const engine::Image& pixels = maker.Result()->Pixels();
    // The picture covers columns 0 to 7, and each of its two rows fills 8 of the 16 target rows.
    // Row 2 is therefore red and row 13 green, while column 12 lies outside and keeps the blue
    // clear colour.
    EXPECT_EQ(pixels.Pixel(3, 2), 0xFF0000FFu);
    EXPECT_EQ(pixels.Pixel(3, 13), 0xFF00FF00u);
    EXPECT_EQ(pixels.Pixel(12, 8), 0xFFFF0000u);
    // Drawing must not leave the texture behind on the caller's material.
    EXPECT_EQ(plain->MainTexture, nullptr);
}

// A red box on layer 3 behind a screen-filling quad that shows "_LowResScreen".
TEST_F(GlEffectsTest, TheLayerCopyDrawsOnlyTheMaskedLayersAndShadersSampleIt) {
    testing_support::TempDir assets;
    // CustomShader refers to this file by its name without the extension. The test never binds
    // _LowResScreen itself, so the sampler can only be filled through the renderer's globals.
    assets.Write("Shaders/ShowLowRes.glsl", R"(uniform mat4 uViewProjection;
uniform sampler2D _LowResScreen;
#vertex
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
#fragment
in vec2 vUv;
out vec4 oColor;
void main() { oColor = vec4(texture(_LowResScreen, vUv).rgb, 1.0); }
)");
    engine::Resources::SetRoot(assets.path());
    // The same scene is drawn twice, first with no layer copied and then with the box's layer.
    for (const char* mask : {"[]", "[3]"}) {
        world = std::make_unique<engine::World>();
        auto gl = engine::GlRenderDevice::Create();
        ASSERT_NE(gl, nullptr);
        engine::RenderSystem::Install(*world, std::move(gl));
        engine::Input::SetScreenSize({static_cast<float>(kSize), static_cast<float>(kSize)});
        // The camera clears to white, so a quad that failed to draw would show up as a white
        // pixel.
        Build(
            R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "ClearColor": "#ffffff"}]})");
        // The box lies behind the quad as seen from the camera, at z = 5 against 0. Red in the
        // middle of the screen can thus only come from the copy.
        Build(R"({"name": "Box", "layer": 3, "position": [0, 0, 5], "components": [
            {"type": "MeshRenderer", "Size": [40, 40, 1], "Shader": "Unlit", "Color": "#ff0000"}]})");
        Build(R"({"name": "Screen", "components": [
            {"type": "MeshRenderer", "Mesh": "Quad", "Size": [20, 20, 1], "Shader": "Unlit", "CustomShader": "ShowLowRes"}]})");
        CloneScreenFeature* feature =
            Build(
                std::string(
                    R"({"name": "Copy", "components": [{"type": "CloneScreenFeature", "LayerMask": )") +
                mask + "}]}")
                ->GetComponent<CloneScreenFeature>();
        world->Step(1.0 / 60.0);
        const bool copied = std::string(mask) == "[3]";
        const engine::Image low =
            engine::RenderSystem::Current()->device().ReadPixels(*feature->LowResScreen());
        // (32, 64) is the middle of the 64 by 128 target. Without the layer it stays at 0,
        // transparent black.
        EXPECT_EQ(low.Pixel(32, 64), copied ? 0xFF0000FFu : 0u) << mask;
        // The shader writes an alpha of 1, so an empty copy appears on the screen as opaque black,
        // 0xFF000000, and not as 0.
        EXPECT_EQ(engine::Screenshot::Capture({kSize, kSize}).Pixel(kSize / 2, kSize / 2),
                  copied ? 0xFF0000FFu : 0xFF000000u)
            << mask;
        // Ended within the round, so that the next one starts without this round's feature or its
        // global.
        world.reset();
    }
}

// The parameter chooses the API of the window: false for Gl33, true for Gles3, as the suite names
// below spell out.
class GameShadersTest : public ::testing::TestWithParam<bool> {};

TEST_P(GameShadersTest, EveryShaderOfTheGameCompilesOnBothApis) {
    std::string error;
    auto window = engine::testing::OpenTestWindow(kSize, GetParam(), error);
    if (!window) GTEST_SKIP() << "no GL context here (" << error << ")";
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(RepositoryAssets());
    std::vector<std::string> complaints;
    // Shader errors are noticed through the log: a line at Warning or above makes the test fail.
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) complaints.push_back(line);
    });
    {
        // The device, the mesh and the materials live in this inner scope, so they are gone while
        // the window still exists and the sink still listens.
        auto device = engine::GlRenderDevice::Create();
        ASSERT_NE(device, nullptr);
        engine::Mesh quad = engine::MeshBuilder::Quad(200.0f, 200.0f);
        // Held through pointers because the frame is given each material's address, which must
        // stay the same while the vector grows.
        std::vector<std::unique_ptr<engine::Material>> materials;
        engine::RenderFrame frame;
        frame.ViewCamera.Viewport = {kSize, kSize};
        frame.ViewCamera.Position = {0.0f, 0.0f, -10.0f};
        for (const auto& entry :
             std::filesystem::directory_iterator(RepositoryAssets() / "Shaders")) {
            auto& m = materials.emplace_back(
                std::make_unique<engine::Material>(engine::ShaderKind::Unlit));
            // One material per file in the folder, so a newly added shader is covered without a
            // change here.
            m->CustomShader = entry.path().stem().string();
            // Drawn from both sides, so face culling cannot drop the quad and with it the use of
            // the shader.
            m->DoubleSided = true;
            frame.Draw(quad, m.get(), glm::mat4(1.0f));
        }
        // An empty folder would otherwise let the test pass without trying a single shader.
        EXPECT_FALSE(materials.empty());
        device->Render(frame);
    }
    engine::Log::SetSink(nullptr);
    engine::Resources::SetRoot(previous);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

INSTANTIATE_TEST_SUITE_P(Apis, GameShadersTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             // These become part of the test names, where GoogleTest accepts only
                             // letters, digits and underscores, each name once.
                             return info.param ? std::string("Gles3") : std::string("Gl33");
                         });

}  // namespace
}  // namespace game
