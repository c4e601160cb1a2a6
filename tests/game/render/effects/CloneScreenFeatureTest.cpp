/*
 * Checks the component that draws chosen layers into a small render target and offers its texture
 * to shaders as the global "_LowResScreen". Each test builds the feature from JSON and looks at
 * its target, its pass, the renderer's globals or the null device's frame counter. With the
 * feature destroyed or disabled, one Step must add exactly one device frame.
 */
#include "game/render/effects/CloneScreenFeature.h"

#include "EffectsTestSupport.h"

#include "engine/render/ShaderGlobals.h"

namespace game {
namespace {

class CloneScreenFeatureTest : public testing::EffectsTest {
protected:
    CloneScreenFeature* Feature(const std::string& fields) {
        engine::Object* obj = Build(
            R"({"name": "Feature", "components": [{"type": "CloneScreenFeature")" + fields + "}]}");
        return obj ? obj->GetComponent<CloneScreenFeature>() : nullptr;
    }
};

TEST_F(CloneScreenFeatureTest, AnEmptyLayerSetLeavesTheTargetTransparentBlackAndShadersStillGetIt) {
    CloneScreenFeature* feature = Feature(R"(, "LayerMask": [])");
    ASSERT_NE(feature, nullptr);
    Step();
    engine::RenderTarget* target = feature->LowResScreen();
    ASSERT_NE(target, nullptr);
    // The global must be the target's own texture and not a copy, and it has to be set even though
    // the empty mask draws nothing.
    EXPECT_EQ(renderer->globals().FindTexture("_LowResScreen"), target->ColorTexture().get());
    const engine::Image pixels = device->ReadPixels(*target);
    // A coarse grid is enough here: on the 64 by 128 target it takes 10 columns and 15 rows.
    for (int y = 0; y < target->Height(); y += 9) {
        for (int x = 0; x < target->Width(); x += 7)
            ASSERT_EQ(pixels.Pixel(x, y), 0u) << x << "," << y;
    }
}

TEST_F(CloneScreenFeatureTest, TheTargetIsSixtyFourByOneTwentyEightWhateverTheScreen) {
    for (glm::vec2 screen : {glm::vec2(1080.0f, 1920.0f), glm::vec2(300.0f, 200.0f)}) {
        engine::Input::SetScreenSize(screen);
        CloneScreenFeature* feature = Feature("");
        Step();
        const engine::RenderTarget& target = *feature->LowResScreen();
        EXPECT_EQ(target.Width(), 64);
        EXPECT_EQ(target.Height(), 128);
        EXPECT_EQ(device->ReadPixels(target).Width(), 64);
        EXPECT_FALSE(target.HasDepth());
        EXPECT_EQ(target.Description().Filter, engine::TextureFilter::Nearest);
        EXPECT_EQ(target.Description().Wrap, engine::TextureWrap::Repeat);
        EXPECT_EQ(target.Name(), "_LowResScreen");
        // The feature is removed, with a Step after it, before the next round builds another one
        // that publishes the same global name.
        engine::Object::Destroy(&feature->object());
        Step();
    }
}

TEST_F(CloneScreenFeatureTest, TheFileSetsTheLayersTheSizeTheNameAndWhenThePassRuns) {
    CloneScreenFeature* feature = Feature(
        R"(, "LayerMask": [0, 3, 40], "TexWidth": 32, "TexHeight": 16, "RtName": "_Copy", "RenderPassEvent": "AfterRendering")");
    // Layer 40 does not fit the 32-bit mask and is dropped. Layers 0 and 3 remain, giving 1 | 8 =
    // 9.
    EXPECT_EQ(feature->LayerMaskBits(), (1u << 0) | (1u << 3));
    // No Step has run yet, so the target and the pass must exist from creation on.
    EXPECT_EQ(feature->LowResScreen()->Width(), 32);
    EXPECT_EQ(feature->LowResScreen()->Name(), "_Copy");
    EXPECT_EQ(feature->CopyScreen()->Event, engine::RenderPassEvent::AfterRendering);
}

TEST_F(CloneScreenFeatureTest, DisposalReleasesTheTargetAndTheGlobal) {
    CloneScreenFeature* feature = Feature("");
    Step();
    // A weak pointer watches the texture without keeping it alive. It expires only when the
    // feature, the globals and all other holders have let go.
    std::weak_ptr<const engine::Texture> texture = feature->LowResScreen()->ColorTexture();
    engine::Object::Destroy(&feature->object());
    Step();
    EXPECT_EQ(renderer->globals().FindTexture("_LowResScreen"), nullptr);
    EXPECT_TRUE(texture.expired());
    const uint64_t frames = device->Stats().Frames;
    Step();
    EXPECT_EQ(device->Stats().Frames, frames + 1);
}

TEST_F(CloneScreenFeatureTest, ADisabledFeatureAddsNoPass) {
    CloneScreenFeature* feature = Feature("");
    // Switched off before the first Step, so the pass gets no chance to set the global.
    feature->SetEnabled(false);
    const uint64_t frames = device->Stats().Frames;
    Step();
    EXPECT_EQ(device->Stats().Frames, frames + 1);
    EXPECT_EQ(renderer->globals().FindTexture("_LowResScreen"), nullptr);
}

}  // namespace
}  // namespace game
