/*
 * Checks how mesh renderers read from JSON reach the frame as draw items, and when their colour
 * travels as a tint instead of in the material. The fixture loads an empty scene, tests add
 * renderers to it, and a world step makes the registered pass record that frame's items. Whatever
 * a test changes therefore shows in the recorded items only after the next step. The capsule test
 * needs no frame and inspects the built mesh directly.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"

#include "support/ReadSceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

// Keeps what each mesh item of the last frame was drawn with.
class ItemsPass : public RenderPass {
public:
    struct Seen {
        const Mesh* mesh;
        const Material* material;
        glm::vec4 materialColor;
        glm::vec4 tint;
    };
    // Runs at the start of rendering, when the frame's item list is already filled.
    ItemsPass() { Event = RenderPassEvent::BeforeRendering; }
    void Execute(const RenderFrame& frame, IRenderDevice&, ShaderGlobals&) override {
        // Without this, items of earlier steps would pile up and the size checks would count
        // several frames.
        items.clear();
        // An item's colour is read through its material pointer, so each item must carry a
        // material.
        for (const DrawItem& item : frame.Items)
            items.push_back({item.Mesh, item.Material, item.Material->Color, item.Tint});
    }
    std::vector<Seen> items;
};

class MeshRendererBatchTest : public ::testing::Test {
protected:
    // The builder has to be set before the load: it accepts any scene name and adds nothing, so
    // the only renderers are those a test makes. The scene is looked up after a step has run.
    MeshRendererBatchTest() {
        RenderSystem::Install(world, std::make_unique<NullRenderDevice>()).AddPass(&pass);
        world.scenes().SetBuilder([](const std::string&, Scene&, std::string&) { return true; });
        world.scenes().LoadScene("Street");
        world.Step(1.0 / 60.0);
        scene = world.scenes().GetScene("Street");
    }

    // The text is spliced straight after the type value, so it must be empty or begin with a
    // comma: `, "Mesh": "Sphere"` gives {"type": "MeshRenderer", "Mesh": "Sphere"}.
    MeshRenderer* Renderer(const std::string& fields) {
        const std::string text =
            R"({"name": "Part", "components": [{"type": "MeshRenderer")" + fields + "}]}";
        return testing_support::ReadSceneObject(world, scene, nlohmann::json::parse(text))
            ->GetComponent<MeshRenderer>();
    }

    // Declared before the world, so it is destroyed after the world whose render system holds its
    // address.
    ItemsPass pass;
    World world;
    Scene* scene = nullptr;
};

TEST_F(MeshRendererBatchTest, PartsThatDifferOnlyInColourShareADrawAndKeepTheirColourAsATint) {
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    Renderer(R"(, "Mesh": "Sphere", "Color": "#ff0000")");
    Renderer(R"(, "Mesh": "Sphere", "Color": "#0000ff")");
    world.Step(1.0 / 60.0);
    ASSERT_EQ(pass.items.size(), 2u);
    EXPECT_EQ(pass.items[0].material, pass.items[1].material);
    EXPECT_EQ(pass.items[0].mesh, pass.items[1].mesh);
    // The shared material stays white, so neither part's colour shows on the other.
    EXPECT_EQ(pass.items[0].materialColor, glm::vec4(1.0f));
    EXPECT_EQ(pass.items[0].tint, red);
    EXPECT_EQ(pass.items[1].tint, blue);
}

TEST_F(MeshRendererBatchTest, OnlyOpaqueBuiltInSharedMaterialsHandTheirColourToTheTint) {
    const glm::vec4 red(1, 0, 0, 1);
    struct Case {
        const char* fields;
        bool ownMaterial;
        bool tinted;
    };
    // The last row repeats the first one's fields, so owning its material is all that turns the
    // tint off.
    const Case cases[] = {
        {R"(, "Color": "#ff0000")", false, true},
        {R"(, "Color": "#ff0000", "Shader": "Unlit")", false, true},
        {R"(, "Color": "#ff0000", "Blend": "Alpha")", false, false},
        {R"(, "Color": "#ff0000", "Blend": "Additive")", false, false},
        {R"(, "Color": "#ff0000", "CustomShader": "Glow")", false, false},
        {R"(, "Color": "#ff0000")", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + (c.ownMaterial ? " with its own material" : ""));
        MeshRenderer* r = Renderer(c.fields);
        if (c.ownMaterial) r->OwnMaterial();
        world.Step(1.0 / 60.0);
        ASSERT_EQ(pass.items.size(), 1u);
        EXPECT_EQ(pass.items[0].tint, c.tinted ? red : glm::vec4(1.0f));
        // Red sits in exactly one of the two places and the other stays white.
        EXPECT_EQ(pass.items[0].materialColor, c.tinted ? glm::vec4(1.0f) : red);
        if (!c.tinted) EXPECT_EQ(pass.items[0].material, r->material());
        // The step lets the destroyed object go before the next case, which expects a single item.
        Object::Destroy(&r->object());
        world.Step(1.0 / 60.0);
    }
}

TEST_F(MeshRendererBatchTest, CapsuleCapRingsSetHowManyBandsRoundEachEnd) {
    struct Case {
        int segments;
        int capRings;
        size_t triangles;  // a fan at each pole, two triangles a segment per other band
    };
    // With r rings an end there are 2r - 1 bands between the two fans: 8 segments and 2 rings give
    // 16 + 16 * 3 = 64 triangles.
    const Case cases[] = {
        {8, 2, 8 * 2 + 8 * 2 * 3}, {6, 1, 6 * 2 + 6 * 2}, {8, 3, 8 * 2 + 8 * 2 * 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.segments) + " segments, " + std::to_string(c.capRings) +
                     " rings");
        MeshRenderer* r =
            Renderer(R"(, "Mesh": "Capsule", "Size": [0.2, 0.6, 0.2], "Segments": )" +
                     std::to_string(c.segments) + R"(, "CapRings": )" + std::to_string(c.capRings));
        ASSERT_NE(r->mesh(), nullptr);
        EXPECT_EQ(r->mesh()->TriangleCount(), c.triangles);
    }
}

}  // namespace
}  // namespace engine
