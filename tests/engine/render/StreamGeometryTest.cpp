#include "engine/render/StreamGeometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

float Radius(const StreamVertex& v, const glm::vec3& center) {
    return glm::length(glm::vec2(v.Position.x - center.x, v.Position.z - center.z));
}

TEST(StreamGeometryTest, RingOutlineLiesInsideItsRadiusJustAboveTheGround) {
    FramePlan plan;
    ShapeDraw ring;
    ring.Transform = glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, -1.0f});
    ring.Radius = 1.5f;
    ring.Thickness = 0.2f;
    StreamGeometry::AppendShape(ring, plan);
    ASSERT_FALSE(plan.StreamIndices.empty());
    for (const StreamVertex& v : plan.StreamVertices) {
        const float r = Radius(v, {2.0f, 0.0f, -1.0f});
        // Outer edge at v = 0, inner edge at v = 1.
        EXPECT_NEAR(r, v.Uv.y == 0.0f ? 1.5f : 1.3f, 1e-4f);
        EXPECT_GT(v.Position.y, 0.0f);
        EXPECT_LT(v.Position.y, 0.05f);
        EXPECT_EQ(v.Normal, glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

TEST(StreamGeometryTest, FilledShapesHaveASolidMiddleAndASoftRim) {
    FramePlan plan;
    ShapeDraw disc;
    disc.Radius = 1.0f;
    disc.Thickness = 0.1f;
    disc.Filled = true;
    StreamGeometry::AppendShape(disc, plan);
    size_t middle = 0;
    for (const StreamVertex& v : plan.StreamVertices) {
        EXPECT_TRUE(v.Uv.y == 0.0f || v.Uv.y == 0.5f);
        middle += Radius(v, glm::vec3(0.0f)) < 1e-5f;
    }
    EXPECT_EQ(middle, 1u);
}

TEST(StreamGeometryTest, RoundedRectOutlineStaysInsideItsSize) {
    FramePlan plan;
    ShapeDraw rect;
    rect.Kind = ShapeKind::RoundedRect;
    rect.Size = {4.0f, 2.0f};
    rect.Radius = 0.5f;
    rect.Thickness = 0.3f;
    StreamGeometry::AppendShape(rect, plan);
    ASSERT_FALSE(plan.StreamVertices.empty());
    for (const StreamVertex& v : plan.StreamVertices) {
        EXPECT_LE(std::abs(v.Position.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(v.Position.z), 1.0f + 1e-4f);
        if (v.Uv.y == 1.0f) {
            EXPECT_LE(std::abs(v.Position.x), 1.7f + 1e-4f);
            EXPECT_LE(std::abs(v.Position.z), 0.7f + 1e-4f);
        }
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
    line.Points = {{-2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}};
    line.Width = 0.4f;
    line.UvPerMetre = 2.0f;
    FramePlan plan;
    StreamGeometry::AppendRibbon(line, camera, plan);
    // The repeated point is dropped; each point is a pair across the ribbon,
    // also where the line doubles back on itself.
    ASSERT_EQ(plan.StreamVertices.size(), 8u);
    EXPECT_EQ(plan.StreamIndices.size(), 18u);
    for (size_t i = 0; i < plan.StreamVertices.size(); i += 2) {
        const glm::vec3 across = plan.StreamVertices[i + 1].Position - plan.StreamVertices[i].Position;
        EXPECT_NEAR(glm::length(across), 0.4f, 1e-4f);
        const glm::vec3 mid = (plan.StreamVertices[i + 1].Position + plan.StreamVertices[i].Position) * 0.5f;
        EXPECT_NEAR(glm::dot(glm::normalize(across), glm::normalize(mid - camera.Position)), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(plan.StreamVertices[i].Normal, camera.Position - mid), 0.0f);
    }
    EXPECT_FLOAT_EQ(plan.StreamVertices[2].Uv.x, 4.0f);
}

}  // namespace
}  // namespace engine
