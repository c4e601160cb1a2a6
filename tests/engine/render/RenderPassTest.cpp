/*
 * Checks which parts of one frame CopyOpaque takes over into another. The source mixes layers,
 * opaque and blended materials and kinds of draw, so each rule has something to keep and something
 * to drop. The camera and light come from the source, while the target and clear flag stay as the
 * receiving frame had them.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderGlobals.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderPassTest, CopyOpaqueKeepsTheOpaqueDrawsOfTheMaskedLayersAndTheCamera) {
    Mesh box = MeshBuilder::Box();
    Material opaque(ShaderKind::Lit);
    Material glass(ShaderKind::Lit);
    glass.Blend = BlendMode::Alpha;
    ShaderGlobals globals;
    RenderFrame source;
    source.ViewCamera.Position = {1.0f, 2.0f, 3.0f};
    source.LightColor = Color::Hex(0x123456);
    source.Globals = &globals;
    source.Draw(box, &opaque, glm::mat4(1.0f), 3);
    // An item without a material counts as opaque and is kept.
    source.Draw(box, nullptr, glm::mat4(1.0f), 4);
    // Layer 5 is outside the mask, so this is dropped despite its opaque material.
    source.Draw(box, &opaque, glm::mat4(1.0f), 5);
    source.Draw(box, &glass, glm::mat4(1.0f), 3);
    const glm::mat4 copies[] = {glm::mat4(1.0f)};
    source.DrawInstanced(box, &opaque, copies, {}, 4);
    source.DrawInstanced(box, &glass, copies, {}, 4);
    // Particles without a material are not opaque and are dropped, unlike mesh items without one.
    ParticleDraw& soft = source.Particles.emplace_back();
    soft.Layer = 3;
    ParticleDraw& solid = source.Particles.emplace_back();
    solid.Layer = 3;
    solid.Material = &opaque;
    // Shadows, shapes and overlay items are left out even on a masked layer.
    source.DrawShadow({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 3);
    source.DrawRing({0.0f, 0.0f, 0.0f}, 1.0f, 0.1f, Color::White, 3);
    source.DrawQuad({0.0f, 0.0f}, {10.0f, 10.0f}, Color::White).Layer = 3;

    RenderTarget target({8, 8});
    RenderFrame out;
    out.Target = &target;
    out.ClearBeforeDrawing = false;
    // Already in the receiving frame. The two items expected below are the source's, so the copy
    // replaces this one.
    out.Draw(box, &opaque, glm::mat4(1.0f), 3);
    RenderPass::CopyOpaque(source, (1u << 3) | (1u << 4), out);

    ASSERT_EQ(out.Items.size(), 2u);
    EXPECT_EQ(out.Items[0].Layer, 3);
    EXPECT_EQ(out.Items[1].Layer, 4);
    ASSERT_EQ(out.Instanced.size(), 1u);
    EXPECT_EQ(out.Instanced[0].Material, &opaque);
    ASSERT_EQ(out.Particles.size(), 1u);
    EXPECT_EQ(out.Particles[0].Material, &opaque);
    EXPECT_TRUE(out.Shadows.empty());
    EXPECT_TRUE(out.Shapes.empty());
    EXPECT_TRUE(out.Overlay.empty());
    EXPECT_EQ(out.ViewCamera.Position, source.ViewCamera.Position);
    // The mask also becomes the copied camera's culling mask.
    EXPECT_EQ(out.ViewCamera.CullingMask, (1u << 3) | (1u << 4));
    EXPECT_EQ(out.LightColor, source.LightColor);
    EXPECT_EQ(out.Globals, &globals);
    EXPECT_EQ(out.Target, &target);
    EXPECT_FALSE(out.ClearBeforeDrawing);
}

TEST(RenderPassTest, AnEmptyMaskCopiesNothing) {
    Mesh box = MeshBuilder::Box();
    RenderFrame source;
    source.Draw(box, nullptr, glm::mat4(1.0f), 0);
    RenderFrame out;
    RenderPass::CopyOpaque(source, 0u, out);
    EXPECT_TRUE(out.Items.empty());
}

}  // namespace
}  // namespace engine
