/*
 * Checks how Material stores its shader properties and how colours are packed. Properties can be
 * reached by name or by the integer id made from that name, and the main colour is both a member
 * and a property.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialTest, PropertiesAreFoundByNameOrId) {
    Material material;
    material.SetFloat("_Glow", 0.5f);
    material.SetVector(Material::PropertyId("_Offset"), {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyId("_Glow")), 0.5f);
    EXPECT_EQ(material.GetVector("_Offset"), glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
    // The second argument comes back when the property was never set.
    EXPECT_FLOAT_EQ(material.GetFloat("_Missing", 7.0f), 7.0f);
    EXPECT_FALSE(material.HasProperty("_Missing"));
}

TEST(MaterialTest, ColorPropertyIsTheMainColour) {
    Material material(ShaderKind::Unlit);
    material.SetColor("_Color", Color::Hex(0x336699));
    EXPECT_EQ(material.Color, Color::Hex(0x336699));
    // Written through the member and read through the property, the reverse of the lines above, so
    // the two must share one value.
    material.Color = Color::Black;
    EXPECT_EQ(material.GetColor(Material::ColorId), Color::Black);
    EXPECT_TRUE(material.HasProperty("_Color"));
}

TEST(MaterialTest, CopiesAreIndependentValues) {
    Material a;
    a.SetFloat("_Glow", 1.0f);
    Material b = a;
    b.SetFloat("_Glow", 2.0f);
    b.Color = Color::Black;
    EXPECT_FLOAT_EQ(a.GetFloat("_Glow"), 1.0f);
    EXPECT_EQ(a.Color, Color::White);
}

TEST(MaterialTest, PropertyIdsAreStable) {
    // Evaluated while compiling, so PropertyId must stay constexpr and agree for a literal and a
    // string_view.
    static_assert(Material::PropertyId("_Color") ==
                  Material::PropertyId(std::string_view("_Color")));
    // The literal is above the int32 maximum, so the cast wraps it to -2128831035.
    EXPECT_EQ(Material::PropertyId(""), static_cast<int32_t>(2166136261u));
    EXPECT_NE(Material::PropertyId("_A"), Material::PropertyId("_B"));
}

TEST(ColorTest, HexAndPackRoundTrip) {
    const glm::vec4 c = Color::Hex(0xF3D9B1, 0.5f);
    EXPECT_FLOAT_EQ(c.x, 0xF3 / 255.0f);
    EXPECT_EQ(Color::Pack(Color::Unpack(0x80B1D9F3u)), 0x80B1D9F3u);
    // Channels are clamped before packing: 2.0 becomes 255 and -1.0 becomes 0.
    EXPECT_EQ(Color::Pack({2.0f, -1.0f, 0.0f, 1.0f}), 0xFF0000FFu);
}

}  // namespace
}  // namespace engine
