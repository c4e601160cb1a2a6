/*
 * Renders one quad with shaders written to a temporary content folder and reads back the centre
 * pixel. SetUp records the draw once; each test then changes the material or the globals, which
 * the frame refers to by pointer, and calls Centre to render. Uniform values come from the
 * material first, then from the globals, then from a default. Warnings and errors are collected
 * through the log sink, so tests can count the reports.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include "support/GlTestWindow.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/gl/Screenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by all three shaders. Text before #vertex reaches both stages, which is why uniforms are
// put in front of it. The raw string opens with a line break, which counts in the line numbers of
// the finished file, and iModel, being a mat4, takes locations 4 to 7.
const char* const kVertex = R"(
#vertex
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Shaders as content, in a folder of their own.
class GlCustomShaderTest : public testing::GlDeviceTest {
protected:
    void SetUp() override {
        testing::GlDeviceTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the rest
        // would run on.
        if (IsSkipped()) return;
        _previousRoot = Resources::Root();
        Resources::SetRoot(_assets.path());
        Write("Tint", std::string("uniform mat4 uViewProjection;\nuniform vec4 _Tint;\n") +
                          kVertex +
                          "#fragment\nout vec4 oColor;\nvoid main() { oColor = _Tint; }\n");
        Write("Sampled", std::string("uniform mat4 uViewProjection;\nuniform sampler2D "
                                     "_MainTex;\nuniform sampler2D _Extra;\n"
                                     "uniform vec4 _MainTex_ST;\n") +
                             kVertex +
                             "#fragment\nin vec2 vUv;\nout vec4 oColor;\n"
                             "void main() { oColor = texture(_MainTex, vUv) * texture(_Extra, vUv) "
                             "* _MainTex_ST.xxxx; }\n");
        Write("Broken",
              std::string("uniform mat4 uViewProjection;\n") + kVertex +
                  "#fragment\nout vec4 oColor;\nvoid main() {\n    oColor = vec4(1.0) +;\n}\n");
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) errors.push_back(line);
        });
        // The quad is drawn whichever side it turns to the camera.
        red.DoubleSided = true;
        frame.ViewCamera.Viewport = {kSize, kSize};
        // The unrotated camera faces +z, so from z = -10 it looks straight at the quad at the
        // origin.
        frame.ViewCamera.Position = {0.0f, 0.0f, -10.0f};
        frame.Globals = &globals;
        frame.Draw(quad, &red, glm::mat4(1.0f));
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture is destroyed.
        Log::SetSink(nullptr);
        // TearDown runs after a skipped SetUp too; the root is then still empty and must not be
        // restored.
        if (!_previousRoot.empty()) Resources::SetRoot(_previousRoot);
        testing::GlDeviceTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        _assets.Write("Shaders/" + name + ".glsl", text);
    }

    // The pixel reads as alpha, blue, green, red from the top byte down, so material colour
    // 0xFF0000 comes back as 0xFF0000FF.
    uint32_t Centre() {
        device->Render(frame);
        return Screenshot::Capture({kSize, kSize}).Pixel(kSize / 2, kSize / 2);
    }
    size_t ErrorsMentioning(const std::string& text) const {
        size_t n = 0;
        for (const std::string& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    Mesh quad = MeshBuilder::Quad(200.0f, 200.0f);
    Material red{ShaderKind::Unlit, Color::Hex(0xFF0000)};
    ShaderGlobals globals;
    // Declared after red and globals, whose addresses it holds, so it is destroyed before them.
    RenderFrame frame;
    std::vector<std::string> errors;

private:
    testing_support::TempDir _assets;
    std::filesystem::path _previousRoot;
};

TEST_P(GlCustomShaderTest, AUniformTheMaterialLacksReadsTheGlobalOfThatName) {
    red.CustomShader = "Tint";
    globals.SetVector("_Tint", Color::Hex(0x00FF00));
    EXPECT_EQ(Centre(), 0xFF00FF00u);
    // Only the global changes between the two renders, so its value must be read at render time
    // and not when the draw was recorded.
    globals.SetVector("_Tint", Color::Hex(0x0000FF));
    EXPECT_EQ(Centre(), 0xFFFF0000u);
}

TEST_P(GlCustomShaderTest, TheMaterialsOwnValueComesBeforeTheGlobal) {
    red.CustomShader = "Tint";
    globals.SetVector("_Tint", Color::Hex(0x00FF00));
    red.SetColor("_Tint", Color::Hex(0xFFFF00));
    EXPECT_EQ(Centre(), 0xFF00FFFFu);
}

TEST_P(GlCustomShaderTest, AUniformSetNowhereReadsZero) {
    red.CustomShader = "Tint";
    // The shader writes alpha 0 here, yet the pixel reads FF, so the top byte does not tell what
    // the shader wrote.
    EXPECT_EQ(Centre(), 0xFF000000u);
}

TEST_P(GlCustomShaderTest, SamplersReadTheMainTextureAndGlobalTextures) {
    red.CustomShader = "Sampled";
    // Magenta times yellow, channel by channel, is (1, 0, 1) * (1, 1, 0) = (1, 0, 0), which is
    // red.
    red.MainTexture = Texture::Solid(Color::Hex(0xFF00FF));
    globals.SetTexture("_Extra", Texture::Solid(Color::Hex(0xFFFF00)));
    // _MainTex_ST is (1, 1, 0, 0) when nobody sets it.
    EXPECT_EQ(Centre(), 0xFF0000FFu);
    // A null texture samples as white, which leaves the magenta main texture unchanged.
    globals.SetTexture("_Extra", nullptr);
    EXPECT_EQ(Centre(), 0xFFFF00FFu);
}

TEST_P(GlCustomShaderTest, ABrokenShaderIsReportedOnceWithItsFileAndLineAndDrawsAsBuiltIn) {
    red.CustomShader = "Broken";
    EXPECT_EQ(Centre(), 0xFF0000FFu);
    // The second render must neither change the picture nor log again: a failed shader is
    // remembered, not compiled and reported each frame.
    EXPECT_EQ(Centre(), 0xFF0000FFu);
    ASSERT_EQ(ErrorsMentioning("Shaders/Broken.glsl"), 1u) << (errors.empty() ? "" : errors[0]);
    // The GL log counts lines of the file itself.
    EXPECT_NE(errors[0].find("15"), std::string::npos) << errors[0];
}

TEST_P(GlCustomShaderTest, AMissingShaderOrAPathForANameIsReportedAndDrawsAsBuiltIn) {
    // The second name leads to a file that exists, Tint.glsl, so it is the path in the name that
    // gets refused.
    for (const char* name : {"Missing", "../Shaders/Tint"}) {
        errors.clear();
        red.CustomShader = name;
        EXPECT_EQ(Centre(), 0xFF0000FFu) << name;
        EXPECT_EQ(errors.size(), 1u) << name;
    }
    // errors is cleared at the start of each round, so only the report for the path is left here.
    EXPECT_EQ(ErrorsMentioning("not a plain file name"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Apis, GlCustomShaderTest, ::testing::Values(false, true),
                         testing::ApiName);

}  // namespace
}  // namespace engine
