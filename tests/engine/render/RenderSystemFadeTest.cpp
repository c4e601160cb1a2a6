/*
 * Checks how static scenery under a Fadeable is merged, drawn and faded. Boxes are built from
 * JSON, a world step renders them on the null device, and tests read the planned draws of one
 * pass. Changing a Fadeable's alpha moves its draws between the opaque and transparent passes at
 * the next step, without merging again. Tests keep a plain pointer to the device, which the
 * world's render system owns.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Fadeable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/null/NullRenderDevice.h"

#include "support/ReadSceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// A box one unit wide, raised by 0.5 to stand on the ground. Static makes it a candidate for
// merging, and the shader name lets a test ask for one that is not merged.
json Box(float x, float z, const char* shader = "Lit") {
    return {{"name", "Box"},
            {"position", {x, 0.5, z}},
            {"components", {{{"type", "MeshRenderer"}, {"Static", true}, {"Shader", shader}}}}};
}

// The default view stands at the origin and looks along +z.
class RenderSystemFadeTest : public ::testing::Test {
protected:
    RenderSystemFadeTest() {
        auto null = std::make_unique<NullRenderDevice>();
        // Taken before the move, which leaves the local pointer empty.
        device = null.get();
        system = &RenderSystem::Install(world, std::move(null));
        world.scenes().SetBuilder([](const std::string&, Scene&, std::string&) { return true; });
        world.scenes().LoadScene("Street");
        world.Step(1.0 / 60.0);
        scene = world.scenes().GetScene("Street");
    }

    Object* Build(const json& data) { return testing_support::ReadSceneObject(world, scene, data); }
    // A Fadeable block of two boxes standing at depth z.
    Fadeable* Block(float z) {
        // The parent has no position, so the children's x and z are world coordinates.
        Object* block = Build({{"name", "Block"},
                               {"components", {{{"type", "Fadeable"}}}},
                               {"children", {Box(-1.0f, z), Box(1.0f, z)}}});
        return block->GetComponent<Fadeable>();
    }
    // Steps the world first, so each call renders a new frame and shows changes made since the
    // last one. The result is a copy and outlives the next plan, but its FirstInstance only fits
    // the plan of this step.
    std::vector<PlannedDraw> Draws(DrawPass pass) {
        world.Step(1.0 / 60.0);
        std::vector<PlannedDraw> out;
        for (const PlannedDraw& d : device->LastPlan().Draws)
            if (d.Pass == pass) out.push_back(d);
        return out;
    }

    World world;
    NullRenderDevice* device = nullptr;
    RenderSystem* system = nullptr;
    Scene* scene = nullptr;
};

TEST_F(RenderSystemFadeTest, AFadeableIsMergedApartFromTheCellsAndDrawnBlendedOnlyWhileFaded) {
    Build(Box(0.0f, 3.0f));  // plain scenery beside it, in the same ground cell
    Fadeable* block = Block(4.0f);
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 2u);  // the cell, and the block as one mesh
    EXPECT_TRUE(Draws(DrawPass::Transparent).empty());
    EXPECT_FALSE(block->bounds().Empty());
    // Boxes centred at -1 and 1, each one wide, span -1.5 to 1.5.
    EXPECT_NEAR(block->bounds().Min.x, -1.5f, 1e-4f);
    EXPECT_NEAR(block->bounds().Max.x, 1.5f, 1e-4f);

    // Noted before fading, to show below that a new alpha does not rebuild the merged meshes.
    const uint64_t merged = RenderRegistry::Of(world).staticVersion();
    block->color.w = 0.3f;
    std::vector<PlannedDraw> faded = Draws(DrawPass::Transparent);
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_EQ(faded[0].Blend, BlendMode::Alpha);
    EXPECT_FALSE(faded[0].DepthWrite);
    // The alpha travels in the instance colour.
    EXPECT_FLOAT_EQ(device->LastPlan().Instances[faded[0].FirstInstance].Color.w, 0.3f);
    // Only the ground cell is left, as the block has moved to the transparent pass.
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 1u);
    // Fading is a colour, not a new merge.
    EXPECT_EQ(RenderRegistry::Of(world).staticVersion(), merged);
    // Drawn after every opaque draw.
    const std::vector<PlannedDraw>& all = device->LastPlan().Draws;
    EXPECT_EQ(all.back().Pass, DrawPass::Transparent);

    block->color.w = 1.0f;
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 2u);
    EXPECT_TRUE(Draws(DrawPass::Transparent).empty());
    block->color.w = 0.0f;
    // At zero alpha the block is in neither pass, so only the cell is drawn.
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 1u);
    EXPECT_TRUE(Draws(DrawPass::Transparent).empty());
}

TEST_F(RenderSystemFadeTest, FadedBlocksAreDrawnFarToNearAndTheirUnmergedPartsFadeToo) {
    Fadeable* near = Block(4.0f);
    Fadeable* far = Block(30.0f);
    Object* lit = Build({{"name", "Lamp"},
                         {"components", {{{"type", "Fadeable"}}}},
                         {"children", {Box(0.0f, 10.0f, "Unlit")}}});
    Fadeable* lamp = lit->GetComponent<Fadeable>();
    // Three different alphas, so each draw can be recognised by its value. Sorted by depth they
    // come as 0.4 at 30, 0.6 at 10 and 0.5 at 4, which is not the order they were built in.
    near->color.w = 0.5f;
    far->color.w = 0.4f;
    lamp->color.w = 0.6f;
    const std::vector<PlannedDraw> faded = Draws(DrawPass::Transparent);
    ASSERT_EQ(faded.size(), 3u);
    // No step runs between the draws above and this, so their instance indices still match the
    // plan.
    const FramePlan& plan = device->LastPlan();
    EXPECT_FLOAT_EQ(plan.Instances[faded[0].FirstInstance].Color.w, 0.4f);
    EXPECT_FLOAT_EQ(plan.Instances[faded[1].FirstInstance].Color.w, 0.6f);
    EXPECT_EQ(faded[1].Shader, ShaderKind::Unlit);
    EXPECT_FLOAT_EQ(plan.Instances[faded[2].FirstInstance].Color.w, 0.5f);
    // The lamp's own material stays opaque for when it comes back.
    EXPECT_FALSE(lit->transform()
                     .GetChild(0)
                     ->object()
                     .GetComponent<MeshRenderer>()
                     ->material()
                     ->IsTransparent());
}

TEST_F(RenderSystemFadeTest, PerChildMakesEachChildAFadeableOfItsOwn) {
    Object* row = Build({{"name", "Row"},
                         {"components", {{{"type", "Fadeable"}, {"PerChild", true}}}},
                         {"children",
                          {{{"name", "A"}, {"children", {Box(-1.0f, 4.0f), Box(-1.0f, 5.0f)}}},
                           {{"name", "B"}, {"children", {Box(1.0f, 4.0f)}}}}}});
    // This also runs the step after which the children's own Fadeables are looked up.
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 2u);
    Fadeable* a = row->transform().GetChild(0)->object().GetComponent<Fadeable>();
    Fadeable* b = row->transform().GetChild(1)->object().GetComponent<Fadeable>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The boxes belong to the children's Fadeables, so the row's own has nothing to enclose.
    EXPECT_TRUE(row->GetComponent<Fadeable>()->bounds().Empty());
    EXPECT_NEAR(a->bounds().Max.x, -0.5f, 1e-4f);
    EXPECT_NEAR(b->bounds().Min.x, 0.5f, 1e-4f);
    // The row's own and one for each of its two children.
    EXPECT_EQ(RenderRegistry::Of(world).fadeables().size(), 3u);
    a->color.w = 0.3f;
    // Both of A's boxes fade as one merged draw while B stays opaque.
    EXPECT_EQ(Draws(DrawPass::Transparent).size(), 1u);
    EXPECT_EQ(Draws(DrawPass::Opaque).size(), 1u);

    // After a step, destroying the row also removes the Fadeables of its children and their merged
    // meshes.
    Object::Destroy(row);
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(RenderRegistry::Of(world).fadeables().empty());
    EXPECT_TRUE(Draws(DrawPass::Opaque).empty());
}

}  // namespace
}  // namespace engine
