/*
 * Reads materials from JSON text and checks the values that arrive, the errors for bad input, and
 * the handling of null. ReadFromJson fills either a Material in place or a shared pointer to one,
 * and reports bad input by throwing DataError. The last test covers the texture slots directly,
 * without JSON.
 */
#include "engine/render/MaterialJson.h"

#include "engine/data/FieldRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialJsonTest, EveryMemberIsRead) {
    Material m;
    ReadFromJson(nlohmann::json::parse(
                     R"({"Shader": "Unlit", "CustomShader": "RadialGradient", "Color": "#ff8000",
        "Blend": "Alpha", "DoubleSided": true, "Floats": {"_Strength": 0.5},
        "Vectors": {"_ColorCenter": [1, 0.5, 0.25], "_ColorBorders": "#00000080"}})"),
                 m);
    EXPECT_EQ(m.Shader, ShaderKind::Unlit);
    EXPECT_EQ(m.CustomShader, "RadialGradient");
    EXPECT_EQ(m.Color, Color::Hex(0xFF8000));
    EXPECT_EQ(m.Blend, BlendMode::Alpha);
    EXPECT_TRUE(m.DoubleSided);
    EXPECT_FLOAT_EQ(m.GetFloat("_Strength"), 0.5f);
    // A three-number array is filled up with w = 1. A colour string of eight digits carries its
    // alpha last, so 80 becomes 128 / 255.
    EXPECT_EQ(m.GetVector("_ColorCenter"), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_NEAR(m.GetVector("_ColorBorders").w, 128.0f / 255.0f, 1e-6f);
}

TEST(MaterialJsonTest, ABadMemberIsAnErrorThatNamesIt) {
    // Each case pairs one faulty document with text its message must contain. A nested member is
    // named by its path, as in Floats._X, and a document that is not an object is named as the
    // material itself.
    const struct {
        const char* json;
        const char* names;
    } cases[] = {
        {R"({"Colour": "#ffffff"})", "Colour"},
        {R"({"Shader": "Shiny"})", "Shader"},
        {R"({"Blend": 2})", "Blend"},
        {R"({"Floats": {"_X": "a"}})", "Floats._X"},
        {R"({"CustomShader": "../../etc/passwd"})", "CustomShader"},
        {R"([1, 2])", "material"},
    };
    for (const auto& c : cases) {
        // A fresh material per case keeps values from a half-finished read out of the next one.
        Material m;
        try {
            ReadFromJson(nlohmann::json::parse(c.json), m);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(MaterialJsonTest, NullLeavesNoMaterial) {
    // Starts with a material so that the reset by null can be seen; the second read then has to
    // create one from an empty pointer.
    auto m = std::make_shared<Material>();
    ReadFromJson(nlohmann::json(), m);
    EXPECT_EQ(m, nullptr);
    ReadFromJson(nlohmann::json::parse(R"({"Shader": "Lit"})"), m);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Shader, ShaderKind::Lit);
}

TEST(MaterialJsonTest, MainTexIsTheMainTextureAndOtherTexturesAreNamed) {
    Material m;
    auto a = Texture::Solid(Color::White);
    auto b = Texture::Solid(Color::Black);
    m.SetTexture("_MainTex", a);
    m.SetTexture("_Extra", b);
    EXPECT_EQ(m.MainTexture, a);
    EXPECT_EQ(m.GetTexture("_MainTex"), a.get());
    EXPECT_EQ(m.GetTexture("_Extra"), b.get());
    // Setting null empties a slot, for the named texture and for the main one alike.
    m.SetTexture("_Extra", nullptr);
    m.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(m.GetTexture("_Extra"), nullptr);
    EXPECT_EQ(m.MainTexture, nullptr);
}

}  // namespace
}  // namespace engine
