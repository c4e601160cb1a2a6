/*
 * Checks the mesh builders and the Mesh type they fill. A table of primitives runs through two
 * shared tests, one for counts and bounds and one for normals and winding. Separate tests then
 * cover argument clamping, merging parts, splitting them by cell and removing faces on the ground.
 * The last group covers Mesh itself: identity, version, validation and recomputed normals.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace engine {
namespace {

struct BuilderCase {
    const char* Name;
    std::function<Mesh()> Build;
    size_t Vertices;
    size_t Triangles;
    // Zero means the bounds size is not checked.
    glm::vec3 Size;
    // Set for closed shapes around the origin, where outward can be tested; flat ones pass through
    // the origin.
    bool Convex;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const BuilderCase& c) {
    return os << c.Name;
}

// Counts follow from corners not being shared between faces. A cylinder of 12 sides has 12 x 4
// side vertices and 2 x 12 x 3 cap vertices, 120 in all, with 24 + 24 triangles.
const BuilderCase kCases[] = {
    {"Box",
     [] {
         return MeshBuilder::Box({1.0f, 2.0f, 3.0f});
     },
     24,
     12,
     {1.0f, 2.0f, 3.0f},
     true},
    {"RoundedBox",
     [] {
         return MeshBuilder::RoundedBox({1.0f, 1.0f, 2.0f}, 0.2f, 2);
     },
     600,
     300,
     {1.0f, 1.0f, 2.0f},
     true},
    {"ChamferedBox",
     [] {
         // One segment gives flat bevels: 6 faces and 12 edges of four vertices plus 8 corners of
         // three make 96, and 12 + 24 + 8 triangles make 44.
         return MeshBuilder::RoundedBox({1.0f, 1.0f, 2.0f}, 0.2f, 1);
     },
     96,
     44,
     {1.0f, 1.0f, 2.0f},
     true},
    {"Cylinder",
     [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); },
     120,
     48,
     {1.0f, 2.0f, 1.0f},
     true},
    {"Cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 8); }, 48, 16, {1.0f, 1.0f, 1.0f}, true},
    {"Sphere", [] { return MeshBuilder::Sphere(0.5f, 1); }, 240, 80, glm::vec3(0.0f), true},
    {"Capsule",
     [] { return MeshBuilder::Capsule(0.5f, 2.0f, 12, 3); },
     312,
     144,
     {1.0f, 2.0f, 1.0f},
     true},
    {"Plane",
     [] { return MeshBuilder::Plane(2.0f, 3.0f, 2, 3); },
     24,
     12,
     {2.0f, 0.0f, 3.0f},
     false},
    {"Quad", [] { return MeshBuilder::Quad(2.0f, 1.0f); }, 4, 2, {2.0f, 1.0f, 0.0f}, false},
};

class MeshBuilderCaseTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderCaseTest, HasTheExpectedCountsAndBounds) {
    const Mesh mesh = GetParam().Build();
    EXPECT_EQ(mesh.Validate(), "");
    EXPECT_EQ(mesh.VertexCount(), GetParam().Vertices);
    EXPECT_EQ(mesh.TriangleCount(), GetParam().Triangles);
    if (GetParam().Size != glm::vec3(0.0f)) {
        const glm::vec3 size = mesh.GetBounds().Size();
        EXPECT_NEAR(size.x, GetParam().Size.x, 1e-4f);
        EXPECT_NEAR(size.y, GetParam().Size.y, 1e-4f);
        EXPECT_NEAR(size.z, GetParam().Size.z, 1e-4f);
    }
    const glm::vec3 center = mesh.GetBounds().Center();
    EXPECT_NEAR(glm::length(center), 0.0f, 1e-4f);
}

// Flat shading: the corners of a triangle share the face's unit normal, which
// agrees with the counter-clockwise winding and, on closed shapes, points out.
TEST_P(MeshBuilderCaseTest, FacesAreFlatUnitAndOutward) {
    const Mesh mesh = GetParam().Build();
    ASSERT_EQ(mesh.Normals.size(), mesh.VertexCount());
    for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
        const uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
        const glm::vec3 n = mesh.Normals[a];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(mesh.Normals[b] - n), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(mesh.Normals[c] - n), 0.0f, 1e-5f);
        const glm::vec3 wound = glm::cross(mesh.Positions[b] - mesh.Positions[a],
                                           mesh.Positions[c] - mesh.Positions[a]);
        // Both vectors have unit length, so 0.9 allows about 26 degrees between them. A triangle
        // without area has no direction to normalize and fails here as well.
        EXPECT_GT(glm::dot(glm::normalize(wound), n), 0.9f) << "triangle " << t / 3;
        if (GetParam().Convex) {
            const glm::vec3 centroid =
                (mesh.Positions[a] + mesh.Positions[b] + mesh.Positions[c]) / 3.0f;
            // The origin lies inside a convex shape, so an outward normal points the same way as
            // the line from the origin to the face.
            EXPECT_GT(glm::dot(centroid, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshBuilderCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MeshBuilderTest, SphereLiesOnItsRadius) {
    const Mesh mesh = MeshBuilder::Sphere(2.0f, 2);
    // Every subdivision splits a triangle into four: 80 at level 1, 320 at level 2.
    EXPECT_EQ(mesh.TriangleCount(), 320u);
    for (const glm::vec3& p : mesh.Positions) EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);
}

TEST(MeshBuilderTest, PlaneFacesUpAndQuadFacesMinusZ) {
    for (const glm::vec3& n : MeshBuilder::Plane().Normals)
        EXPECT_EQ(n, glm::vec3(0.0f, 1.0f, 0.0f));
    for (const glm::vec3& n : MeshBuilder::Quad().Normals)
        EXPECT_EQ(n, glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(MeshBuilderTest, OutOfRangeArgumentsAreClamped) {
    const Mesh capsule =
        MeshBuilder::Capsule(0.5f, 0.2f, 8, 2);  // shorter than its diameter: a sphere
    EXPECT_NEAR(capsule.GetBounds().Size().y, 1.0f, 1e-4f);
    const Mesh rounded =
        MeshBuilder::RoundedBox({1.0f, 0.4f, 1.0f}, 5.0f, 3);  // radius past half the height
    EXPECT_EQ(rounded.Validate(), "");
    EXPECT_NEAR(rounded.GetBounds().Size().y, 0.4f, 1e-4f);
    // Three sides give 3 x 4 side vertices and 2 x 3 x 3 cap vertices.
    EXPECT_EQ(MeshBuilder::Cylinder(0.5f, 1.0f, 1).VertexCount(), 30u);  // at least three sides
}

TEST(MeshBuilderTest, MergeBakesTransformsAndTints) {
    const Mesh box = MeshBuilder::Box();
    const MeshPart parts[] = {
        {&box, glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f, 0.5f, 0.0f)), Color::Hex(0xFF0000)},
        {&box,
         glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(2.0f, 0.5f, 0.0f)),
                     glm::radians(45.0f), glm::vec3(0, 1, 0)),
         Color::Hex(0x00FF00)},
    };
    const Mesh merged = MeshBuilder::Merge(parts);
    EXPECT_EQ(merged.Validate(), "");
    EXPECT_EQ(merged.VertexCount(), 48u);
    EXPECT_EQ(merged.TriangleCount(), 24u);
    EXPECT_NEAR(merged.GetBounds().Min.x, -2.5f, 1e-4f);
    // Turned by 45 degrees, the unit box reaches half its diagonal, about 0.707, from its centre
    // at x = 2.
    EXPECT_NEAR(merged.GetBounds().Max.x, 2.0f + std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(merged.GetBounds().Min.y, 0.0f, 1e-4f);
    EXPECT_EQ(merged.Colors.front(), Color::Hex(0xFF0000));
    EXPECT_EQ(merged.Colors.back(), Color::Hex(0x00FF00));
    // The first box fills indices 0 to 35 and vertices 0 to 23, so the second box's indices start
    // at 36 and are shifted by 24.
    EXPECT_EQ(merged.Indices[36], 24u + box.Indices[0]);
    for (const glm::vec3& n : merged.Normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

TEST(MeshBuilderTest, MergeKeepsMirroredFacesOutward) {
    const Mesh cone = MeshBuilder::Cone();
    // A negative scale on one axis mirrors the mesh and reverses its winding, so Merge has to turn
    // the triangles back for the cross product to agree with the normals.
    const MeshPart part{&cone, glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 2.0f, 1.0f)),
                        Color::White};
    const Mesh merged = MeshBuilder::Merge(std::span(&part, 1));
    for (size_t t = 0; t < merged.Indices.size(); t += 3) {
        const glm::vec3& a = merged.Positions[merged.Indices[t]];
        const glm::vec3& b = merged.Positions[merged.Indices[t + 1]];
        const glm::vec3& c = merged.Positions[merged.Indices[t + 2]];
        const glm::vec3 n = merged.Normals[merged.Indices[t]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f);
        EXPECT_GT(glm::dot((a + b + c) / 3.0f, n), 0.0f);
    }
}

TEST(MeshBuilderTest, MergeLeavesOutMissingAndBrokenParts) {
    const Mesh box = MeshBuilder::Box();
    Mesh broken = MeshBuilder::Box();
    // Three indices are added so that the count stays a multiple of 3 and only the range is wrong:
    // 999 in a mesh of 24 vertices.
    broken.Indices.push_back(999);
    broken.Indices.push_back(0);
    broken.Indices.push_back(1);
    const MeshPart parts[] = {{nullptr, glm::mat4(1.0f), Color::White},
                              {&broken, glm::mat4(1.0f), Color::White},
                              {&box, glm::mat4(1.0f), Color::White}};
    const Mesh merged = MeshBuilder::Merge(parts);
    EXPECT_EQ(merged.VertexCount(), 24u);
    EXPECT_EQ(merged.Validate(), "");
}

TEST(MeshBuilderTest, MergeByCellSplitsPartsByWhereTheyStand) {
    const Mesh box = MeshBuilder::Box();
    std::vector<MeshPart> parts;
    // With cells of 10, x = 1 and 3 share cell 0, 12 falls in cell 1 and -4 in cell -1. Rounding
    // toward zero would put -4 in with the first two and give only two cells.
    for (float x : {1.0f, 3.0f, 12.0f, -4.0f})
        parts.push_back({&box, glm::translate(glm::mat4(1.0f), {x, 0.0f, 2.0f}), Color::White});
    const std::vector<Mesh> cells = MeshBuilder::MergeByCell(parts, 10.0f);
    ASSERT_EQ(cells.size(), 3u);
    size_t vertices = 0;
    for (const Mesh& m : cells) vertices += m.VertexCount();
    EXPECT_EQ(vertices, 4u * box.VertexCount());
    // The cells come back in ascending order, so the negative one is first.
    EXPECT_EQ(cells[0].GetBounds().Center().x, -4.0f);
    EXPECT_EQ(cells[1].VertexCount(), 2u * box.VertexCount());
    // A cell size of zero turns splitting off and gives one mesh.
    EXPECT_EQ(MeshBuilder::MergeByCell(parts, 0.0f).size(), 1u);
}

TEST(MeshTest, IdsAreUniqueAndCopiesAreNewMeshes) {
    Mesh a = MeshBuilder::Box();
    Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.VertexCount(), a.VertexCount());
    const uint64_t id = a.Id();
    Mesh moved = std::move(a);
    // A move gives the new object its own id; the source keeps its id and is left empty. An id
    // therefore stays with the object and does not travel with the data.
    EXPECT_NE(moved.Id(), id);
    EXPECT_EQ(a.Id(), id);
    EXPECT_EQ(a.VertexCount(), 0u);
}

TEST(MeshTest, MarkChangedBumpsTheVersionAndRefreshesBounds) {
    Mesh mesh = MeshBuilder::Box();
    const uint64_t version = mesh.Version();
    // Positions are written directly, so the mesh learns of the edit only through MarkChanged.
    mesh.Positions[0] = {10.0f, 0.0f, 0.0f};
    mesh.MarkChanged();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_FLOAT_EQ(mesh.GetBounds().Max.x, 10.0f);
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
    Mesh mesh = MeshBuilder::Quad();
    mesh.Colors.pop_back();
    EXPECT_NE(mesh.Validate().find("colours"), std::string::npos);
    mesh = MeshBuilder::Quad();
    mesh.Indices.push_back(0);
    EXPECT_NE(mesh.Validate().find("multiple of 3"), std::string::npos);
    mesh = MeshBuilder::Quad();
    // A quad has vertices 0 to 3, so 4 is the first index out of range.
    mesh.Indices[0] = 4;
    EXPECT_NE(mesh.Validate().find("index 4"), std::string::npos);
    // Normals and colours may be left out altogether; the short colour list above fails because it
    // is present but incomplete.
    Mesh bare;
    bare.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.Indices = {0, 1, 2};
    EXPECT_EQ(bare.Validate(), "");
}

TEST(MeshTest, RecalculateNormalsAveragesTheFaces) {
    Mesh mesh;
    mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    // The first triangle faces +y and the second +z. Vertices 0 and 1 belong to both, so their
    // normals lean equally toward each, while 2 and 3 keep the normal of their single face.
    mesh.Indices = {0, 1, 2, 0, 1, 3};
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.Normals[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Normals[3].z, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.Normals[0].y, mesh.Normals[0].z, 1e-5f);
}

TEST(MeshBuilderTest, DropGroundUndersidesRemovesOnlyDownFacesLyingOnTheGround) {
    const Mesh box = MeshBuilder::Box();
    struct Case {
        float height;
        size_t triangles;
    };
    // At height 0.5 the bottom lies at y = 0 and its two triangles go. At 0.6 it floats at 0.1 and
    // stays. At -0.5 the face at y = 0 is the top, which looks up and stays too.
    for (const Case c : {Case{0.5f, 10u}, Case{0.6f, 12u}, Case{-0.5f, 12u}}) {
        const MeshPart part{&box, glm::translate(glm::mat4(1.0f), {0.0f, c.height, 0.0f})};
        Mesh merged = MeshBuilder::Merge(std::span<const MeshPart>(&part, 1));
        MeshBuilder::DropGroundUndersides(merged);
        EXPECT_EQ(merged.TriangleCount(), c.triangles) << "box centred at height " << c.height;
        EXPECT_TRUE(merged.Validate().empty());
    }
}

}  // namespace
}  // namespace engine
