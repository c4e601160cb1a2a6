/*
 * Checks how a frame's lists of meshes, ground shapes, lines, particles and overlay items become
 * batched draw calls, and what is culled, skipped or reordered on the way. Tests fill the
 * fixture's frame, render it, then read the device's counters and its last plan. The frame refers
 * to meshes and materials by address, so these live in the fixture or in the test body for as long
 * as the frame is rendered. Rendering leaves the frame's contents in place, so the same frame can
 * be rendered again.
 */
#include "engine/render/null/NullRenderDevice.h"

#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

glm::mat4 At(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), {x, y, z});
}

class NullRenderDeviceTest : public ::testing::Test {
protected:
    NullRenderDeviceTest() {
        frame.ViewCamera.Position = {0.0f, 12.0f, 12.0f};
        frame.ViewCamera.LookAt({0.0f, 0.0f, 0.0f});
        glass.Blend = BlendMode::Alpha;
        glass.Color.w = 0.5f;
    }

    // Returns a reference to the device's own counters, so another call can change the numbers a
    // test already holds.
    const RenderStats& Render() {
        device.Render(frame);
        return device.Stats();
    }

    // Adds each comparison as 0 or 1. It reads the last plan, so a render must come first.
    size_t DrawsIn(DrawPass pass) const {
        size_t n = 0;
        for (const PlannedDraw& d : device.LastPlan().Draws) n += d.Pass == pass;
        return n;
    }

    NullRenderDevice device;
    RenderFrame frame;
    Mesh box = MeshBuilder::Box();
    Mesh ball = MeshBuilder::Sphere();
    Material red{ShaderKind::Lit, Color::Hex(0xD0574A)};
    Material blue{ShaderKind::Lit, Color::Hex(0x4A7BD0)};
    Material glass{ShaderKind::Lit};
};

TEST_F(NullRenderDeviceTest, EmptyFrameDrawsNothing) {
    EXPECT_EQ(Render().DrawCalls, 0u);
    // An empty frame still counts as a rendered frame.
    EXPECT_EQ(device.Stats().Frames, 1u);
}

TEST_F(NullRenderDeviceTest, ItemsSharingMeshAndMaterialAreOneCall) {
    for (int i = 0; i < 10; ++i)
        frame.Draw(box, &red, At(static_cast<float>(i) - 5.0f, 0.0f, 0.0f));
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Instances, 10u);
    // A box has 12 triangles, so ten copies give 120.
    EXPECT_EQ(stats.Triangles, 120u);
}

// Five items make four calls: the two red boxes merge although others are listed between them, and
// a null material makes a batch of its own.
TEST_F(NullRenderDeviceTest, EachMeshAndMaterialPairIsItsOwnCall) {
    frame.Draw(box, &red, At(0, 0, 0));
    frame.Draw(box, &blue, At(1, 0, 0));
    frame.Draw(ball, &red, At(2, 0, 0));
    frame.Draw(box, &red, At(3, 0, 0));
    frame.Draw(box, nullptr, At(-1, 0, 0));
    EXPECT_EQ(Render().DrawCalls, 4u);
}

TEST_F(NullRenderDeviceTest, AnInstancedDrawIsOneCallWhateverItsCount) {
    std::vector<glm::mat4> matrices;
    // Spreads the copies over a 20 by 100 grid, x from 0 to 3.8 and y from 0 to 4.95, small enough
    // that none is culled.
    for (int i = 0; i < 2000; ++i)
        matrices.push_back(
            At(static_cast<float>(i % 20) * 0.2f, static_cast<float>(i / 20) * 0.05f, 0.0f));
    frame.DrawInstanced(box, &red, matrices);
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Instances, 2000u);
}

// The camera stands at z = 12 and faces the origin, so z = 40 is behind it. One red copy and both
// blue ones are culled, and a list left with no copies makes no call.
TEST_F(NullRenderDeviceTest, InstancedCopiesOutOfViewAreLeftOut) {
    const glm::mat4 some[] = {At(0, 0, 0), At(0, 0, 40), At(1, 0, 0)};
    frame.DrawInstanced(box, &red, some);
    const glm::mat4 none[] = {At(0, 0, 40), At(500, 0, 0)};
    frame.DrawInstanced(box, &blue, none);
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Instances, 2u);
    EXPECT_EQ(stats.Culled, 3u);
}

TEST_F(NullRenderDeviceTest, InstanceColoursAreUsedOnlyWhenThereIsOnePerCopy) {
    const glm::mat4 matrices[] = {At(0, 0, 0), At(1, 0, 0)};
    const glm::vec4 colors[] = {Color::Hex(0x112233), Color::Hex(0x445566)};
    frame.DrawInstanced(box, &red, matrices, colors);
    // One colour for two copies: the counts differ, so the colours are ignored and the copies stay
    // white.
    frame.DrawInstanced(box, &blue, matrices, std::span(colors, 1));
    Render();
    const FramePlan& plan = device.LastPlan();
    ASSERT_EQ(plan.Draws.size(), 2u);
    // FirstInstance is where a draw's copies begin in the shared instance array, so adding 1
    // reaches the second copy.
    EXPECT_EQ(plan.Instances[plan.Draws[0].FirstInstance + 1].Color, Color::Hex(0x445566));
    EXPECT_EQ(plan.Instances[plan.Draws[1].FirstInstance + 1].Color, Color::White);
}

TEST_F(NullRenderDeviceTest, LayersOutsideTheCullingMaskAreNotDrawn) {
    // Every bit but the one of layer 31 is set. The box, shadow and quad on that layer count as
    // culled, and the box on layer 5 remains.
    frame.ViewCamera.CullingMask = ~(1u << 31);
    frame.Draw(box, &red, At(0, 0, 0), 31);
    frame.DrawShadow({0, 0, 0}, 0.5f, 1.0f, 31);
    frame.DrawQuad({0, 0}, {10, 10}, Color::White).Layer = 31;
    frame.Draw(box, &red, At(1, 0, 0), 5);
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Culled, 3u);
}

TEST_F(NullRenderDeviceTest, ItemsOutsideTheViewAreCulled) {
    frame.Draw(box, &red, At(0.0f, 0.0f, 40.0f));   // behind the camera
    frame.Draw(box, &red, At(300.0f, 0.0f, 0.0f));  // far off to the side
    frame.Draw(box, &red, At(0.0f, 0.0f, 0.0f));
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.Instances, 1u);
    EXPECT_EQ(stats.Culled, 2u);
}

TEST_F(NullRenderDeviceTest, BrokenOrMissingMeshesAreSkipped) {
    Mesh broken = MeshBuilder::Box();
    // Points one triangle corner far past the box's vertices. The indices are edited in place, so
    // MarkChanged has to announce it.
    broken.Indices.back() = 1000;
    broken.MarkChanged();
    frame.Draw(broken, &red, At(0, 0, 0));
    // A default item has no mesh to draw.
    frame.Items.push_back(DrawItem{});
    frame.DrawInstanced(broken, &red, std::vector<glm::mat4>{glm::mat4(1.0f)});
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 0u);
    // Skipped goes up once per broken entry, apart from the culled count.
    EXPECT_EQ(stats.Skipped, 3u);
}

TEST_F(NullRenderDeviceTest, AFixedMeshIsDrawnAgain) {
    Mesh mesh = MeshBuilder::Box();
    mesh.Indices.back() = 1000;
    mesh.MarkChanged();
    frame.Draw(mesh, &red, At(0, 0, 0));
    EXPECT_EQ(Render().DrawCalls, 0u);
    // The frame still points at this mesh, so it needs no second Draw. The device must notice the
    // new contents rather than keep its earlier rejection.
    mesh = MeshBuilder::Box();
    EXPECT_EQ(Render().DrawCalls, 1u);
}

TEST_F(NullRenderDeviceTest, ShadowsAndGroundShapesAreOneCallEach) {
    for (int i = 0; i < 50; ++i)
        frame.DrawShadow({static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10)},
                         0.4f);
    frame.DrawRing({0, 0, 0}, 2.0f, 0.1f, Color::White);
    frame.DrawRoundedRect({3, 0, 0}, {2.0f, 3.0f}, 0.4f, 0.1f, Color::White, 0.3f);
    frame.DrawGroundLine({0, 0, 0}, {4, 0, 4}, 0.2f, Color::White);
    frame.DrawRing({-3, 0, 0}, 1.0f, 0.2f, Color::White).Filled = true;
    Render();
    // The 50 shadows make one call. The ring, rounded rectangle, line and disc share the other, so
    // differing shape, colour or fill does not split it.
    EXPECT_EQ(device.Stats().DrawCalls, 2u);
    EXPECT_EQ(DrawsIn(DrawPass::Ground), 2u);
}

// The white and black lines share the default material and one call, as colour does not split
// them. The line with its own material makes the second.
TEST_F(NullRenderDeviceTest, LinesShareOneCallPerMaterial) {
    const glm::vec3 path[] = {{0, 0.1f, 0}, {1, 0.1f, 1}, {2, 0.1f, 1}, {3, 0.1f, 3}};
    Material footprints(ShaderKind::Line);
    footprints.Blend = BlendMode::Alpha;
    frame.DrawLine(path, 0.3f, Color::White);
    frame.DrawLine(path, 0.2f, Color::Black);
    frame.DrawLine(path, 0.5f, Color::White, &footprints);
    frame.DrawLine(std::span(path, 1), 0.5f, Color::White);  // one point: nothing to draw
    EXPECT_EQ(Render().DrawCalls, 2u);
}

TEST_F(NullRenderDeviceTest, ParticlesAreOneCallPerEmitter) {
    // Each emitter is filled before the next is added, since growing the list may move its entries
    // and leave the reference dangling.
    ParticleDraw& sparks = frame.Particles.emplace_back();
    for (int i = 0; i < 300; ++i)
        sparks.Particles.push_back({{static_cast<float>(i % 10) * 0.2f, 1.0f, 0.0f}, 0.2f});
    ParticleDraw& coins = frame.Particles.emplace_back();
    coins.Mesh = &box;
    coins.Material = &red;
    coins.Particles.push_back({{0, 1, 0}, 0.3f});
    frame.Particles.emplace_back();  // an emitter with nothing alive
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 2u);
    // 300 sparks and one coin. The empty emitter adds neither a call nor an instance.
    EXPECT_EQ(stats.Instances, 301u);
}

TEST_F(NullRenderDeviceTest, BlendedDrawsComeAfterOpaqueFarthestFirst) {
    // Listed near before far, so the order checked below can only come from sorting. From the
    // camera at (0, 12, 12) the box is about 14.4 away and the ball about 21.6.
    frame.Draw(box, &glass, At(0.0f, 0.0f, 4.0f));    // near
    frame.Draw(ball, &glass, At(0.0f, 0.0f, -6.0f));  // far
    frame.Draw(box, &red, At(2.0f, 0.0f, 0.0f));
    frame.DrawShadow({0, 0, 0}, 1.0f);
    Render();
    const auto& draws = device.LastPlan().Draws;
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].Pass, DrawPass::Opaque);
    EXPECT_EQ(draws[1].Pass, DrawPass::Ground);
    EXPECT_EQ(draws[2].Mesh, &ball);
    EXPECT_EQ(draws[3].Mesh, &box);
    // Blended draws leave depth alone, so one does not hide another behind it.
    EXPECT_FALSE(draws[2].DepthWrite);
}

// The five copies sort by depth, and with no other draw falling between them they stay neighbours
// and can share a call.
TEST_F(NullRenderDeviceTest, NeighbouringBlendedCopiesMerge) {
    for (int i = 0; i < 5; ++i)
        frame.Draw(box, &glass, At(static_cast<float>(i), 0.0f, static_cast<float>(-i)));
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Instances, 5u);
}

TEST_F(NullRenderDeviceTest, OverlayRowsBatchIntoOneCallPerKind) {
    for (int i = 0; i < 200; ++i) {
        // Steps of 180 by 25 leave gaps round the 170 by 23 quads, so no row overlaps another. The
        // quads can then all be drawn before the texts, although the two kinds are listed in turn.
        const glm::vec2 at(static_cast<float>(i % 4) * 180.0f, static_cast<float>(i / 4) * 25.0f);
        frame.DrawQuad(at, {170.0f, 23.0f}, Color::Hex(0x333333)).CornerRadius = 4.0f;
        frame.DrawText("$" + std::to_string(i), at + glm::vec2(5.0f, 4.0f), 12.0f, Color::White);
    }
    EXPECT_EQ(Render().DrawCalls, 2u);
    EXPECT_EQ(DrawsIn(DrawPass::Overlay), 2u);
}

TEST_F(NullRenderDeviceTest, OverlappingOverlayItemsKeepTheirListedOrder) {
    frame.DrawQuad({0, 0}, {100, 100}, Color::Black);
    frame.DrawText("over", {10, 10}, 30.0f, Color::White);
    frame.DrawQuad({20, 20}, {10, 10}, Color::Hex(0xFF0000));  // over the text
    frame.DrawQuad({300, 300}, {10, 10},
                   Color::Hex(0x00FF00));  // overlaps nothing: joins the first call
    Render();
    const auto& draws = device.LastPlan().Draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].Shader, ShaderKind::UI);
    // Two quads of 6 indices each: the black one and the green one listed last. The red quad must
    // stay behind the text it covers, so it needs a third call.
    EXPECT_EQ(draws[0].IndexCount, 12u);
    EXPECT_EQ(draws[1].Shader, ShaderKind::Text);
    EXPECT_EQ(draws[2].Shader, ShaderKind::UI);
}

TEST_F(NullRenderDeviceTest, OverlayCallsSplitByTextureOnlyWhereItemsOverlap) {
    Texture icons, panel;
    frame.DrawQuad({0, 0}, {50, 50}, Color::White, &icons);
    frame.DrawQuad({10, 10}, {10, 10}, Color::White, &panel);  // on the icon: after it
    frame.DrawQuad({100, 0}, {50, 50}, Color::White, &icons);  // apart: with the first icon
    frame.DrawQuad({200, 0}, {50, 50}, Color::White, &panel);  // apart: with the other panel
    frame.DrawQuad({300, 0}, {0, 50}, Color::White, &icons);   // empty: nothing
    Render();
    const auto& draws = device.LastPlan().Draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].Texture, &icons);
    // Only the two icon quads of non-zero size count. The zero-width one would have made it 18.
    EXPECT_EQ(draws[0].IndexCount, 12u);
    EXPECT_EQ(draws[1].Texture, &panel);
}

TEST_F(NullRenderDeviceTest, OverlayItemsOffTheScreenAreCulled) {
    // Sets the screen size the culling works with. The first quad ends at x = -100, the second
    // starts below 1280 and the text starts right of 720.
    frame.ViewCamera.Viewport = {720, 1280};
    frame.DrawQuad({-200, 10}, {100, 100}, Color::White);
    frame.DrawQuad({10, 1300}, {100, 100}, Color::White);
    frame.DrawText("gone", {800, 10}, 20.0f, Color::White);
    frame.DrawQuad({-50, -50}, {100, 100}, Color::White);  // partly on: drawn
    const RenderStats& stats = Render();
    EXPECT_EQ(stats.DrawCalls, 1u);
    EXPECT_EQ(stats.Culled, 3u);
}

}  // namespace
}  // namespace engine
