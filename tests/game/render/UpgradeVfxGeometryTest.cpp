/*
 * Checks the geometry built around a facility's outline: a wall ribbon and a floor fan. The
 * outline's corners are first rounded into points, which the ribbon turns into pairs of bottom and
 * top vertices. The floor instead uses the middle of each rounded corner. Most expectations are
 * worked out by hand from a square of side four around the origin, and the last two tests feed in
 * degenerate outlines.
 */
#include "game/render/UpgradeVfxGeometry.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace game {
namespace {

const std::vector<glm::vec3> Square{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};

// Signed turn from a to b in the XZ plane, ignoring height: positive when going from +x towards
// +z. For (1, 0) and (0, 1) it gives 1.
float Cross2(const glm::vec3& a, const glm::vec3& b) {
    return a.x * b.z - a.z * b.x;
}

TEST(UpgradeVfxGeometryTest, ASquareOfSideFourGivesEightPointsPerCorner) {
    const auto points = UpgradeVfxGeometry::GenerateWallsPoints(Square, glm::vec3(0.0f), {});
    ASSERT_EQ(points.size(), 32u);
}

TEST(UpgradeVfxGeometryTest, EachCornerIsCutByAnArcFromOneUnitBeforeItToOneUnitAfter) {
    const auto points = UpgradeVfxGeometry::GenerateWallsPoints(Square, glm::vec3(0.0f), {});
    // Corner 0 rounds outline point 1, (2, -2), from (1, -2) to (2, -1).
    for (int k = 0; k < 8; ++k) {
        const glm::vec3& p = points[k];
        EXPECT_GT(p.x, 1.0f) << k;
        EXPECT_LT(p.z, -1.0f) << k;
        // Inside the corner's triangle, bulging towards the corner.
        EXPECT_LT(p.x - p.z, 4.0f + 1e-5f) << k;
        // The straight cut from (1, -2) to (2, -1) has x - z = 3 and the corner itself has 4. The
        // curve gives 3 + 2t - 2t*t, about 3.12 at the outermost points and at most 3.5 in the
        // middle.
        EXPECT_GT(p.x - p.z, 3.0f) << k;
    }
    // The parameters are the midpoints of eight equal steps: t = 1/16 first, 15/16 last.
    EXPECT_NEAR(points[0].x, 1.0f + 2 * (1.0f / 16) - (1.0f / 16) * (1.0f / 16), 1e-5f);
    // Along the arc x is 1 + 2t - t*t and z is -2 + t*t, a quadratic curve with the corner as its
    // control point. The last z is about -1.121, mirroring the first x of 1.121.
    EXPECT_NEAR(points[7].z, -2.0f + (15.0f / 16) * (15.0f / 16), 1e-5f);
    // Nothing lies on the straight part between two arcs.
    for (const glm::vec3& p : points) EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), 1.0f);
}

TEST(UpgradeVfxGeometryTest, PointsAreRelativeToTheOrigin) {
    const auto at = UpgradeVfxGeometry::GenerateWallsPoints(Square, glm::vec3(0.0f), {});
    const auto moved = UpgradeVfxGeometry::GenerateWallsPoints(Square, glm::vec3(1, 2, 3), {});
    // The comparison is exact, so the origin has to be subtracted from the finished point; moving
    // the outline first could round differently.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(moved[i], at[i] - glm::vec3(1, 2, 3));
}

TEST(UpgradeVfxGeometryTest,
     TheRibbonHasABottomAndATopVertexPerPointAndDrawsEachQuadFromBothSides) {
    engine::Mesh mesh;
    UpgradeVfxGeometry::Settings settings;
    settings.WallHeight = 1.5f;
    ASSERT_TRUE(UpgradeVfxGeometry::GenerateWals(Square, glm::vec3(0.0f), settings, mesh));
    ASSERT_EQ(mesh.VertexCount(), 64u);
    EXPECT_EQ(mesh.Positions[1] - mesh.Positions[0], glm::vec3(0, 1.5f, 0));
    // The 32 points form a closed loop of 32 quads, each with two triangles per side and so 12
    // indices.
    EXPECT_EQ(mesh.TriangleCount(), 32u * 4u);
    EXPECT_TRUE(mesh.Validate().empty());
    // The last quad closes the loop onto the first pair.
    const std::vector<uint32_t> last(mesh.Indices.end() - 12, mesh.Indices.end());
    // Vertices 62 and 63 belong to the last point, 0 and 1 to the first. The first six indices
    // draw one side and the other six repeat the triangles with reversed winding.
    EXPECT_EQ(last, (std::vector<uint32_t>{62, 63, 1, 62, 1, 0, 62, 1, 63, 62, 0, 1}));
}

TEST(UpgradeVfxGeometryTest, TextureRunsWithTheWalkedDistanceWithoutTheClosingSegment) {
    engine::Mesh mesh;
    UpgradeVfxGeometry::Settings settings;
    settings.UvScale = 2.0f;
    ASSERT_TRUE(UpgradeVfxGeometry::GenerateWals(Square, glm::vec3(0.0f), settings, mesh));
    const auto points = UpgradeVfxGeometry::GenerateWallsPoints(Square, glm::vec3(0.0f), settings);
    float walked = 0;
    // Sums the 31 segments between neighbouring points. The closing one adds nothing, because the
    // last quad reuses vertices 0 and 1, whose u is 0.
    for (size_t i = 1; i < points.size(); ++i) walked += glm::length(points[i] - points[i - 1]);
    EXPECT_EQ(mesh.Uvs[0], glm::vec2(0, 0));
    EXPECT_EQ(mesh.Uvs[1], glm::vec2(0, 1));
    EXPECT_NEAR(mesh.Uvs[62].x, walked * 2.0f, 1e-4f);
    EXPECT_EQ(mesh.Uvs[63].y, 1.0f);
}

TEST(UpgradeVfxGeometryTest, TheFloorFansFromTheOriginToTheCornersMiddlesPulledInwards) {
    engine::Mesh mesh;
    ASSERT_TRUE(UpgradeVfxGeometry::GenerateFloor(Square, glm::vec3(0.0f), {}, mesh));
    ASSERT_EQ(mesh.VertexCount(), 5u);
    EXPECT_EQ(mesh.Positions[0], glm::vec3(0.0f));
    // The middle of corner 0's arc is (1.75, -1.75); 0.25 further in along the diagonal.
    const float d = 1.75f - 0.25f / std::sqrt(2.0f);
    EXPECT_NEAR(mesh.Positions[1].x, d, 1e-5f);
    EXPECT_NEAR(mesh.Positions[1].z, -d, 1e-5f);
    for (const glm::vec3& n : mesh.Normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.Indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    // Fixes the direction in which the fan runs around the centre; reversing it would turn the
    // floor's triangles over.
    EXPECT_GT(Cross2(mesh.Positions[1], mesh.Positions[2]), 0.0f);
}

TEST(UpgradeVfxGeometryTest, TwoPointsOrFewerBuildNoMesh) {
    const std::vector<glm::vec3> two{{0, 0, 0}, {1, 0, 0}};
    engine::Mesh wall;
    engine::Mesh floor;
    EXPECT_FALSE(UpgradeVfxGeometry::GenerateWals(two, glm::vec3(0.0f), {}, wall));
    EXPECT_FALSE(UpgradeVfxGeometry::GenerateFloor(two, glm::vec3(0.0f), {}, floor));
    EXPECT_EQ(wall.VertexCount(), 0u);
    EXPECT_EQ(floor.VertexCount(), 0u);
}

TEST(UpgradeVfxGeometryTest, RepeatedOutlinePointsGiveZeroDirectionsInsteadOfNaN) {
    // The first two points coincide, so the edge between them has no length and dividing by it
    // would give NaN.
    const std::vector<glm::vec3> outline{{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {0, 0, 3}};
    engine::Mesh mesh;
    ASSERT_TRUE(UpgradeVfxGeometry::GenerateWals(outline, glm::vec3(0.0f), {}, mesh));
    for (const glm::vec3& p : mesh.Positions) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
}

}  // namespace
}  // namespace game
