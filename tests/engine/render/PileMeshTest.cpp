#include "engine/render/PileMesh.h"

#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine {
namespace {

// Unit items on a 1 m grid, touching.
std::vector<PileCell> Block(int nx, int ny, int nz) {
    std::vector<PileCell> cells;
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            for (int z = 0; z < nz; ++z) {
                cells.push_back(
                    {{x, y, z}, glm::translate(glm::mat4(1.0f), glm::vec3(x, y + 0.5f, z))});
            }
        }
    }
    return cells;
}

// Triangles of the mesh whose normal points along `direction`.
size_t Facing(const Mesh& mesh, const glm::vec3& direction) {
    size_t n = 0;
    for (size_t t = 0; t < mesh.Indices.size(); t += 3)
        n += glm::dot(mesh.Normals[mesh.Indices[t]], direction) > 0.99f;
    return n;
}

TEST(PileMeshTest, AFullPileKeepsOnlyItsShell) {
    const Mesh box = MeshBuilder::Box();
    const Mesh pile = PileMesh::Build(box, Block(3, 3, 3));
    // Nine faces on each of five sides; the bottoms stand on the ground.
    EXPECT_EQ(pile.TriangleCount(), 5u * 9u * 2u);
    EXPECT_EQ(Facing(pile, {0, 1, 0}), 18u);
    EXPECT_EQ(Facing(pile, {0, -1, 0}), 0u);
    EXPECT_EQ(pile.GetBounds().Min, glm::vec3(-0.5f, 0.0f, -0.5f));
    EXPECT_EQ(pile.GetBounds().Max, glm::vec3(2.5f, 3.0f, 2.5f));

    const Mesh floating = PileMesh::Build(box, Block(3, 3, 3), false);
    EXPECT_EQ(Facing(floating, {0, -1, 0}), 18u);
}

TEST(PileMeshTest, AGapOrALoneItemShowsItsFaces) {
    const Mesh box = MeshBuilder::Box();
    EXPECT_EQ(PileMesh::Build(box, Block(1, 1, 1)).TriangleCount(), 10u);
    std::vector<PileCell> cells = Block(3, 1, 1);
    cells.erase(cells.begin() + 1);  // the middle one taken away
    EXPECT_EQ(PileMesh::Build(box, cells).TriangleCount(), 20u);
    EXPECT_TRUE(PileMesh::Build(box, {}).Indices.empty());
}

TEST(PileMeshTest, DetailsInsideTheSkinShowUntilTheyAreCovered) {
    // A flat slab with a knob on top: the knob's sides are inside the slab's
    // outline, so they show while nothing lies on the item.
    const Mesh slab = MeshBuilder::Box({1.0f, 0.8f, 1.0f});
    const Mesh knob = MeshBuilder::Box({0.2f, 0.2f, 0.2f});
    const MeshPart parts[] = {{&slab, glm::translate(glm::mat4(1.0f), {0.0f, -0.1f, 0.0f})},
                              {&knob, glm::translate(glm::mat4(1.0f), {0.0f, 0.4f, 0.0f})}};
    const Mesh item = MeshBuilder::Merge(parts);
    const Mesh one = PileMesh::Build(item, Block(1, 1, 1));
    EXPECT_EQ(Facing(one, {1, 0, 0}), 4u);  // the slab's side and the knob's
    // Stacked two high in a 3 x 3 block, the knobs' tops touch the items above
    // and go. What lies in the slit between the layers shows from the block's
    // open sides, so only the middle lower item (closed in all round) loses
    // its slab top and two lower knobs, closed in on four sides, their +x face.
    const Mesh stacked = PileMesh::Build(item, Block(3, 2, 3));
    EXPECT_EQ(Facing(stacked, {0, 1, 0}), (9u + 9u + 8u) * 2u);
    EXPECT_EQ(Facing(stacked, {1, 0, 0}), (6u + 9u + 7u) * 2u);
}

TEST(PileMeshTest, ItemsKeepTheirTintAndPlace) {
    const Mesh box = MeshBuilder::Box();
    std::vector<PileCell> cells = Block(2, 1, 1);
    cells[1].Tint = Color::Hex(0xFF0000);
    const Mesh pile = PileMesh::Build(box, cells);
    size_t red = 0;
    for (size_t v = 0; v < pile.VertexCount(); ++v) {
        if (pile.Colors[v] == Color::Hex(0xFF0000)) {
            ++red;
            EXPECT_GE(pile.Positions[v].x, 0.5f - 1e-5f);
        }
    }
    EXPECT_EQ(red, 4u * 4u);  // top, +x, +z and -z faces of the second item
}

}  // namespace
}  // namespace engine
