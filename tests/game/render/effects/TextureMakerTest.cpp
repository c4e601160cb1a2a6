/*
 * Drives a TextureMaker through its chained calls on a headless device and checks its errors, its
 * pixels and what becomes of its render target. The chain that succeeds is Setup for size, clear
 * colour and grid, SetMaterial, Begin, UsePostFX, and then End for a plain texture or SoftEnd to
 * leave the picture in the target. Frame and draw counters on the device show when work is
 * submitted, and the pool's free count shows who holds the target. Log lines of error level reach
 * the fixture through a process-wide sink.
 */
#include "game/render/effects/TextureMaker.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/null/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class TextureMakerTest : public ::testing::Test {
protected:
    // The material starts with a texture and a tiling that differ from the values End restores, so
    // the reset can be seen in EndResetsTheMaterialsTextureAndGivesTheTargetBack.
    TextureMakerTest() {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Error) errors.push_back(line);
        });
        material->SetVector("_MainTex_ST", {2.0f, 2.0f, 0.5f, 0.5f});
        material->MainTexture = engine::Texture::Solid(engine::Color::White);
    }
    // The sink captures this fixture, so it has to be removed before the fixture goes, or a later
    // log line would write into a dead vector.
    ~TextureMakerTest() override { engine::Log::SetSink(nullptr); }

    engine::NullRenderDevice device;
    engine::RenderTargetPool pool;
    // The maker is built from the addresses of the device and the pool, so both must be declared
    // above it: members are constructed in declaration order and destroyed in reverse.
    TextureMaker maker{&device, &pool};
    std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
    std::vector<std::string> errors;
};

TEST_F(TextureMakerTest, BeginningBeforeSetupFailsWithTheSetupMessage) {
    maker.SetMaterial(material).Begin().UsePostFX().End();
    EXPECT_EQ(maker.Error(), "RenderTExture is not Initialized, call \"Setup\" first");
    EXPECT_FALSE(maker.IsDrawing());
    EXPECT_EQ(maker.Result(), nullptr);
    // The calls chained after the failed Begin add no error of their own, which keeps the first
    // message as the one reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RenderTExture is not Initialized"), std::string::npos);
}

TEST_F(TextureMakerTest, BeginningWithoutAMaterialFailsWithTheMaterialMessageFirst) {
    maker.Setup(64, 64, engine::Color::Clear).Begin().UsePostFX().End();
    EXPECT_EQ(maker.Error(), "Draw Material is null, call \"SetMaterial\" first");
    EXPECT_EQ(maker.Result(), nullptr);
    // A Begin that fails submits no frame, so nothing is cleared either.
    EXPECT_EQ(device.Stats().Frames, 0u);
}

TEST_F(TextureMakerTest, EndMakesAClampedTextureNamedForItsSizeWithTheTargetsPixels) {
    maker.Setup(512, 512, engine::Color::Hex(0x336699, 0.4f))
        .SetMaterial(material)
        .Begin(nullptr, true)
        .UsePostFX()
        .End();
    EXPECT_TRUE(maker.Error().empty());
    const std::shared_ptr<engine::Texture>& result = maker.Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name, "texture_512x512");
    EXPECT_EQ(result->Width(), 512);
    EXPECT_EQ(result->Height(), 512);
    EXPECT_EQ(result->Wrap, engine::TextureWrap::Clamp);
    EXPECT_FALSE(result->IsRenderTarget());
    // The headless device cannot run the material: the picture is the clear colour.
    EXPECT_EQ(result->Pixels().Pixel(100, 200), 0x66996633u);
}

TEST_F(TextureMakerTest, EndResetsTheMaterialsTextureAndGivesTheTargetBack) {
    maker.Setup(32, 16, engine::Color::Clear).SetMaterial(material).Begin().UsePostFX();
    ASSERT_NE(maker.RT_Result(), nullptr);
    EXPECT_EQ(maker.RT_Result()->Width(), 32);
    // While drawing is under way the target is out of the pool; End brings the free count to 1.
    EXPECT_EQ(pool.FreeCount(), 0u);
    maker.End();
    EXPECT_EQ(material->MainTexture, nullptr);
    EXPECT_EQ(material->GetVector("_MainTex_ST"), glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(maker.RT_Result(), nullptr);
    // End gave the target away, so another Begin needs a new Setup, although the material was set
    // before.
    maker.Begin();
    EXPECT_EQ(maker.Error(), "RenderTExture is not Initialized, call \"Setup\" first");
}

TEST_F(TextureMakerTest, EachStepDrawsAtOnceAndOnlyABeginThatClearsClears) {
    // With false as its second argument Begin submits nothing, so the first frame comes from
    // UsePostFX.
    maker.Setup(8, 8, engine::Color::Clear).SetMaterial(material).Begin(nullptr, false);
    EXPECT_EQ(device.Stats().Frames, 0u);
    maker.UsePostFX();
    EXPECT_EQ(device.Stats().Frames, 1u);
    EXPECT_EQ(device.Stats().DrawCalls, 1u);
    maker.SoftEnd().Begin(nullptr, true);
    EXPECT_EQ(device.Stats().Frames, 2u);
    // DrawCalls covers the latest frame alone: the second frame is a bare clear, so the count
    // falls from 1 to 0. Begin works here without another Setup because SoftEnd kept the target.
    EXPECT_EQ(device.Stats().DrawCalls, 0u);
}

TEST_F(TextureMakerTest, SoftEndKeepsThePictureInTheTargetAndReadsNothingBack) {
    maker.Setup(8, 8, engine::Color::Hex(0xFF0000))
        .SetMaterial(material)
        .Begin()
        .UsePostFX()
        .SoftEnd();
    EXPECT_EQ(maker.Result(), nullptr);
    ASSERT_NE(maker.RT_Result(), nullptr);
    // Opaque red packs to 0xFF0000FF, since red is the lowest byte and alpha the highest.
    EXPECT_EQ(device.ReadPixels(*maker.RT_Result()).Pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(TextureMakerTest, ANamedTargetIsDrawnInsteadOfTheSetUpOne) {
    engine::RenderTarget mine({16, 4});
    maker.Setup(8, 8, engine::Color::Hex(0x00FF00))
        .SetMaterial(material)
        .Begin(&mine)
        .UsePostFX()
        .End();
    ASSERT_NE(maker.Result(), nullptr);
    // Size and name come from the target handed to Begin, 16 by 4, and not from the 8 by 8 of
    // Setup. The clear colour of Setup still applies to it.
    EXPECT_EQ(maker.Result()->Name, "texture_16x4");
    EXPECT_EQ(device.ReadPixels(mine).Pixel(0, 0), 0xFF00FF00u);
}

TEST_F(TextureMakerTest, TheQuadIsAGridOfCellsWithTheirCentreAndHalfSizeInTheExtraUvs) {
    maker.Setup(8, 8, engine::Color::Clear, 2, 4);
    const engine::Mesh* quad = maker.QuadMesh();
    ASSERT_NE(quad, nullptr);
    // Cells share no vertices: 2 columns by 4 rows give 8 cells, so 8 * 4 = 32 vertices and 8 * 2
    // = 16 triangles. Index 4 is therefore the first vertex of the second cell.
    EXPECT_EQ(quad->VertexCount(), 2u * 4u * 4u);
    EXPECT_EQ(quad->TriangleCount(), 2u * 4u * 2u);
    EXPECT_TRUE(quad->Validate().empty());
    EXPECT_EQ(quad->GetBounds().Min, glm::vec3(0.0f));
    EXPECT_EQ(quad->GetBounds().Max, glm::vec3(1.0f, 1.0f, 0.0f));
    // The second cell of the bottom row: x 0.5..1, y 0..0.25.
    EXPECT_EQ(quad->Positions[4], glm::vec3(0.5f, 0.0f, 0.0f));
    // The centre is stored with y flipped: the cell's middle height is 0.125, kept as 1 - 0.125 =
    // 0.875. The half size below is not flipped.
    EXPECT_EQ(quad->Uvs2[4], glm::vec2(0.75f, 1.0f - 0.125f));
    EXPECT_EQ(quad->Uvs3[4], glm::vec2(0.25f, 0.125f));
    maker.Setup(8, 8, engine::Color::Clear, 7, 7);
    // A later Setup hands out the same mesh object, even when it asks for a 7 by 7 grid.
    EXPECT_EQ(maker.QuadMesh(), quad);
}

TEST_F(TextureMakerTest, SizesBelowOnePixelBecomeOne) {
    // Zero and negative sizes are both raised to 1, so the chain runs to its end instead of
    // failing.
    maker.Setup(0, -3, engine::Color::Clear).SetMaterial(material).Begin().UsePostFX().End();
    ASSERT_NE(maker.Result(), nullptr);
    EXPECT_EQ(maker.Result()->Name, "texture_1x1");
}

}  // namespace
}  // namespace game
