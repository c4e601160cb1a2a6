/*
 * Checks two components that paint a texture through a material: one hands it to a UI image and
 * takes its size from the screen, the other puts it on a mesh renderer's material and takes its
 * size from the file. Objects are built from JSON, one Step lets the components paint, and the
 * texture is then read back from the image or the material. Its name carries its size, as in
 * "texture_216x384", which several tests rely on. The last test runs in a world without a renderer
 * and therefore does not use the shared fixture.
 */
#include "game/render/effects/BackgroundTextureGeneratorComponent.h"
#include "game/render/effects/GenerateAndSetTexture.h"

#include "EffectsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace game {
namespace {

// Spliced into the tests' JSON as the value of BackgroundGeneratorMaterial, so it has to stay one
// complete JSON object.
const char* const kMaterial =
    R"({"Shader": "Unlit", "CustomShader": "RadialGradient", "Color": [1, 1, 1, 0.7]})";

class BackgroundTexturesTest : public testing::EffectsTest {
protected:
    // `fields` lands inside the generator's braces right after its type, so it must begin with a
    // comma unless it is empty. The result is null when Build could not read the object, and Build
    // has then already failed the test.
    engine::UIImage* Background(const std::string& fields) {
        engine::Object* obj = Build(R"({"name": "Backdrop", "components": [{"type": "Image"},
            {"type": "BackgroundTextureGeneratorComponent")" +
                                    fields + "}]}");
        return obj ? obj->GetComponent<engine::UIImage>() : nullptr;
    }
    // `more` comes straight after the material object and needs a leading comma of its own.
    std::string WithMaterial(const std::string& more = "") const {
        return std::string(R"(, "BackgroundGeneratorMaterial": )") + kMaterial + more;
    }
};

TEST_F(BackgroundTexturesTest, TheScreenDividedByFiveSizesTheBackground) {
    // The file names no ScreenSizeDivider, so the default of 5 applies: 1080 / 5 = 216 and 1920 /
    // 5 = 384. The size is set before the Step, as that is when the texture is painted.
    engine::Input::SetScreenSize({1080.0f, 1920.0f});
    engine::UIImage* image = Background(WithMaterial());
    ASSERT_NE(image, nullptr);
    Step();
    const engine::Texture* texture = image->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 216);
    EXPECT_EQ(texture->Height(), 384);
    EXPECT_EQ(texture->Name, "texture_216x384");
    EXPECT_EQ(image->uvRect, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(BackgroundTexturesTest, TheMaterialGetsTheCentreAndBorderColours) {
    // The two colours use different notations, a hex string and an array with alpha, so reading
    // both is covered.
    engine::UIImage* image = Background(
        WithMaterial(R"(, "CenterColor": "#ffeecc", "BorderColor": [0.2, 0.1, 0, 0.9])"));
    Step();
    auto* generator = image->object().GetComponent<BackgroundTextureGeneratorComponent>();
    const engine::Material& m = *generator->backgroundGeneratorMaterial;
    EXPECT_EQ(m.GetColor("_ColorCenter"), engine::Color::Hex(0xFFEECC));
    EXPECT_EQ(m.GetColor("_ColorBorders"), glm::vec4(0.2f, 0.1f, 0.0f, 0.9f));
    EXPECT_EQ(m.CustomShader, "RadialGradient");
    ASSERT_NE(generator->generator, nullptr);
    // One free target in the pool means that the target used for painting was given back
    // afterwards.
    EXPECT_EQ(renderer->targets().FreeCount(), 1u);
}

TEST_F(BackgroundTexturesTest, NothingHappensWithoutAMaterialOrAnImage) {
    engine::UIImage* image = Background("");
    Step();
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_EQ(image->object().GetComponent<BackgroundTextureGeneratorComponent>()->generator,
              nullptr);

    // Second case: the material is there, but the object has no Image that could take the texture.
    engine::Object* bare = Build(
        R"({"name": "NoImage", "components": [{"type": "BackgroundTextureGeneratorComponent")" +
        WithMaterial() + "}]}");
    Step();
    EXPECT_EQ(bare->GetComponent<BackgroundTextureGeneratorComponent>()->generator, nullptr);
    // Both objects share the fixture's device, so a count of zero shows that neither of them
    // painted.
    EXPECT_EQ(device->Stats().DrawCalls, 0u);
}

// A divider of 0 must not reach the division. Read as 1, it gives the texture the full screen
// size, 40 by 30.
TEST_F(BackgroundTexturesTest, ADividerOfZeroOrLessReadsAsOne) {
    engine::Input::SetScreenSize({40.0f, 30.0f});
    engine::UIImage* image = Background(WithMaterial(R"(, "ScreenSizeDivider": 0)"));
    Step();
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture()->Name, "texture_40x30");
}

TEST_F(BackgroundTexturesTest, AnImageNamedInTheFileIsPaintedAndASpritePathGivesWay) {
    // The painter has no Image of its own and points to the picture by id, so the texture has to
    // arrive on another object.
    Build(R"({"name": "Screen", "children": [
        {"name": "Picture", "id": "picture", "components": [{"type": "Image", "Sprite": "Textures/None.png"}]},
        {"name": "Painter", "components": [{"type": "BackgroundTextureGeneratorComponent", "ScreenBackground": "#picture")" +
          WithMaterial() + "}]}]}");
    Step();
    engine::Object* picture = world.FindObject("Picture");
    ASSERT_NE(picture, nullptr);
    engine::UIImage* image = picture->GetComponent<engine::UIImage>();
    // The file gave this image a sprite path. Painting must clear it, so that the generated
    // texture is the image's only source.
    EXPECT_TRUE(image->sprite.empty());
    ASSERT_NE(image->texture(), nullptr);
    // rfind with position 0 tests for a prefix. The size is left open because this test sets no
    // screen size.
    EXPECT_EQ(image->texture()->Name.rfind("texture_", 0), 0u);
}

TEST_F(BackgroundTexturesTest, AMeshGetsItsTextureOnItsOwnMaterial) {
    engine::Object* obj =
        Build(R"({"name": "Panel", "components": [{"type": "MeshRenderer", "Mesh": "Quad"},
        {"type": "GenerateAndSetTexture", "BackgroundGeneratorMaterial": )" +
              std::string(kMaterial) + "}]}");
    engine::MeshRenderer* mesh = obj->GetComponent<engine::MeshRenderer>();
    // Noted before the Step, which gives the renderer a material of its own. The material held
    // here must end up without a texture, or whatever else uses it would show the painted picture
    // too.
    const engine::Material* shared = mesh->material();
    Step();
    const engine::Material* own = mesh->material();
    EXPECT_NE(own, shared);
    ASSERT_NE(own->MainTexture, nullptr);
    // With no TexSize fields in the file, the default of 512 by 512 applies.
    EXPECT_EQ(own->MainTexture->Name, "texture_512x512");
    EXPECT_EQ(own->MainTexture->Wrap, engine::TextureWrap::Clamp);
    EXPECT_EQ(shared->MainTexture, nullptr);
}

// Width and height differ, so a mix-up of the two would show in the name.
TEST_F(BackgroundTexturesTest, AMeshTextureTakesItsSizeFromTheFile) {
    engine::Object* obj = Build(R"({"name": "Panel", "components": [{"type": "MeshRenderer"},
        {"type": "GenerateAndSetTexture", "TexSize_X": 48, "TexSize_Y": 72, "BackgroundGeneratorMaterial": )" +
                                std::string(kMaterial) + "}]}");
    Step();
    ASSERT_NE(obj->GetComponent<engine::MeshRenderer>()->material()->MainTexture, nullptr);
    EXPECT_EQ(obj->GetComponent<engine::MeshRenderer>()->material()->MainTexture->Name,
              "texture_48x72");
}

TEST_F(BackgroundTexturesTest, AMeshGeneratorWithoutAMaterialLeavesTheRendererAlone) {
    engine::Object* obj = Build(
        R"({"name": "Panel", "components": [{"type": "MeshRenderer"}, {"type": "GenerateAndSetTexture"}]})");
    const engine::Material* shared = obj->GetComponent<engine::MeshRenderer>()->material();
    Step();
    // The same pointer as before means that the renderer was not even given a copy of its
    // material.
    EXPECT_EQ(obj->GetComponent<engine::MeshRenderer>()->material(), shared);
}

TEST(BackgroundTexturesHeadlessTest, WithoutARendererNothingIsPaintedAndNothingComplains) {
    std::vector<std::string> complaints;
    // Collects whatever is logged at Warning or above, since doing nothing must also be silent
    // here.
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) complaints.push_back(line);
    });
    // No render system is installed in this world. The steps below follow EffectsTest::Build:
    // read, resume, then run creation.
    engine::World world;
    world.SuspendLifecycle();
    engine::LoadContext ctx;
    engine::Object* obj = engine::ObjectReader::ReadObject(
        nlohmann::json::parse(
            std::string(
                R"({"name": "Backdrop", "components": [{"type": "Image"}, {"type": "MeshRenderer"},
            {"type": "BackgroundTextureGeneratorComponent", "BackgroundGeneratorMaterial": )") +
            kMaterial + R"(}, {"type": "GenerateAndSetTexture", "BackgroundGeneratorMaterial": )" +
            kMaterial + "}]}"),
        nullptr, nullptr, ctx, "");
    world.ResumeLifecycle();
    world.RunCreation(*obj);
    world.Step(1.0 / 60.0);
    // The sink holds a reference to the local vector, so it has to be taken off before the test
    // returns.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(obj->GetComponent<engine::UIImage>()->texture(), nullptr);
    EXPECT_EQ(obj->GetComponent<engine::MeshRenderer>()->material()->MainTexture, nullptr);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

}  // namespace
}  // namespace game
