#include "engine/render/StreamGeometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

float Radius(const StreamVertex& v, const glm::vec3& center) {
    return glm::length(glm::vec2(v.Position.x - center.x, v.Position.z - center.z));
}

// Shapes are drawn from their distance field: the geometry only has to cover
// the band the shader paints (checked on screen in GlShapeTest) and carry the
// shape's measures in thickness units.
TEST(StreamGeometryTest, RingOutlineStripCoversItsBandJustAboveTheGround) {
    FramePlan plan;
    ShapeDraw ring;
    ring.Transform = glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, -1.0f});
    ring.Radius = 1.5f;
    ring.Thickness = 0.2f;
    StreamGeometry::AppendShape(ring, plan);
    ASSERT_FALSE(plan.StreamIndices.empty());
    ASSERT_EQ(plan.StreamVertices.size() % 2, 0u);
    for (size_t i = 0; i < plan.StreamVertices.size(); ++i) {
        const StreamVertex& v = plan.StreamVertices[i];
        const float r = Radius(v, {2.0f, 0.0f, -1.0f});
        // Outer corners on or outside the circle, inner ones on or inside the inner circle.
        if (i % 2 == 0) {
            EXPECT_GE(r, 1.5f - 1e-4f);
            EXPECT_LE(r, 1.5f * 1.05f);
        } else {
            EXPECT_LE(r, 1.3f + 1e-4f);
        }
        EXPECT_GT(v.Position.y, 0.0f);
        EXPECT_LT(v.Position.y, 0.05f);
        EXPECT_EQ(v.Normal, glm::vec3(7.5f, 7.5f, 7.5f));
        EXPECT_NEAR(glm::length(v.Uv) * 0.2f, r, 1e-4f);
    }
    // A few dozen triangles however large the ring.
    EXPECT_LE(plan.StreamIndices.size() / 3, 48u);
}

TEST(StreamGeometryTest, FilledShapesAreOneQuadMarkedFilled) {
    FramePlan plan;
    ShapeDraw disc;
    disc.Radius = 1.0f;
    disc.Thickness = 0.1f;
    disc.Filled = true;
    StreamGeometry::AppendShape(disc, plan);
    ASSERT_EQ(plan.StreamVertices.size(), 4u);
    EXPECT_EQ(plan.StreamIndices.size(), 6u);
    for (const StreamVertex& v : plan.StreamVertices) {
        EXPECT_EQ(v.Normal, glm::vec3(-10.0f, 10.0f, 10.0f));
        EXPECT_FLOAT_EQ(std::abs(v.Uv.x), 10.0f);
    }
}

TEST(StreamGeometryTest, RoundedRectOutlineStripStaysNearItsSize) {
    FramePlan plan;
    ShapeDraw rect;
    rect.Kind = ShapeKind::RoundedRect;
    rect.Size = {4.0f, 2.0f};
    rect.Radius = 0.5f;
    rect.Thickness = 0.3f;
    StreamGeometry::AppendShape(rect, plan);
    ASSERT_FALSE(plan.StreamVertices.empty());
    for (size_t i = 0; i < plan.StreamVertices.size(); ++i) {
        const StreamVertex& v = plan.StreamVertices[i];
        // The outer chords touch the rounded corners from outside, a hair past the size.
        EXPECT_LE(std::abs(v.Position.x), 2.0f + 0.02f);
        EXPECT_LE(std::abs(v.Position.z), 1.0f + 0.02f);
        if (i % 2 == 1) {
            EXPECT_LE(std::abs(v.Position.x), 1.7f + 1e-4f);
            EXPECT_LE(std::abs(v.Position.z), 0.7f + 1e-4f);
        }
        EXPECT_NEAR(v.Normal.x, 2.0f / 0.3f, 1e-4f);
        EXPECT_NEAR(v.Normal.z, 0.5f / 0.3f, 1e-4f);
    }
}

TEST(StreamGeometryTest, ShapesWithNothingToShowAddNothing) {
    FramePlan plan;
    ShapeDraw none;
    none.Radius = 0.0f;
    StreamGeometry::AppendShape(none, plan);
    ShapeDraw thin;
    thin.Thickness = 0.0f;
    StreamGeometry::AppendShape(thin, plan);
    ShapeDraw dot;
    dot.Kind = ShapeKind::Line;
    dot.From = dot.To = {1.0f, 0.0f, 1.0f};
    StreamGeometry::AppendShape(dot, plan);
    StreamGeometry::AppendShadow({{0, 0, 0}, 0.0f, 1.0f, 0}, Color::Black, plan);
    EXPECT_TRUE(plan.StreamVertices.empty());
    EXPECT_TRUE(plan.StreamIndices.empty());
}

TEST(StreamGeometryTest, RibbonsTurnTheirWidthAcrossTheView) {
    Camera camera;
    camera.Position = {0.0f, 10.0f, 10.0f};
    camera.LookAt({0.0f, 0.0f, 0.0f});
    LineDraw line;
    line.Points = {{-2.0f, 0.0f, 0.0f},
                   {0.0f, 0.0f, 0.0f},
                   {0.0f, 0.0f, 0.0f},
                   {2.0f, 0.0f, -1.0f},
                   {0.0f, 0.0f, 0.0f}};
    line.Width = 0.4f;
    line.UvPerMetre = 2.0f;
    FramePlan plan;
    StreamGeometry::AppendRibbon(line, camera, plan);
    // The repeated point is dropped; each point is a pair across the ribbon,
    // also where the line doubles back on itself.
    ASSERT_EQ(plan.StreamVertices.size(), 8u);
    EXPECT_EQ(plan.StreamIndices.size(), 18u);
    for (size_t i = 0; i < plan.StreamVertices.size(); i += 2) {
        const glm::vec3 across =
            plan.StreamVertices[i + 1].Position - plan.StreamVertices[i].Position;
        EXPECT_NEAR(glm::length(across), 0.4f, 1e-4f);
        const glm::vec3 mid =
            (plan.StreamVertices[i + 1].Position + plan.StreamVertices[i].Position) * 0.5f;
        EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(mid - camera.Position)), 0.0f,
                    1e-4f);
        EXPECT_GT(glm::dot(plan.StreamVertices[i].Normal, camera.Position - mid), 0.0f);
    }
    EXPECT_FLOAT_EQ(plan.StreamVertices[2].Uv.x, 4.0f);
}

}  // namespace
}  // namespace engine
