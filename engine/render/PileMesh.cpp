/*
 * Bakes the copies of one item into a single mesh, dropping triangles that filled neighbour cells
 * hide. SeenThrough() runs once on the item and gives each triangle a six-bit mask of the sides it
 * can be seen from. Build() makes a mask of open sides for each cell and keeps a triangle when the
 * two share a bit, so both must number their bits in the order of kDirections. Only a cell's Index
 * decides what is hidden; its Transform is not checked against it.
 */
#include "engine/render/PileMesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// Six directions, bit k: +x, -x, +y, -y, +z, -z.
constexpr glm::ivec3 kDirections[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                       {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
// A normal leans towards an axis when its component there is at least this.
constexpr float kLean = 0.3f;
constexpr float kSkin = 0.15f;

struct CellHash {
    size_t operator()(const glm::ivec3& c) const {
        return static_cast<size_t>(c.x) * 73856093u ^ static_cast<size_t>(c.y) * 19349663u ^
               static_cast<size_t>(c.z) * 83492791u;
    }
};

// The neighbours each triangle of the item is seen through, as direction bits.
std::vector<uint8_t> SeenThrough(const Mesh& item) {
    const Bounds& b = item.GetBounds();
    const glm::vec3 skin = b.Size() * kSkin;
    std::vector<uint8_t> masks;
    masks.reserve(item.TriangleCount());
    for (size_t t = 0; t + 2 < item.Indices.size(); t += 3) {
        const glm::vec3& p0 = item.Positions[item.Indices[t]];
        const glm::vec3& p1 = item.Positions[item.Indices[t + 1]];
        const glm::vec3& p2 = item.Positions[item.Indices[t + 2]];
        const glm::vec3 cross = glm::cross(p1 - p0, p2 - p0);
        const float length = glm::length(cross);
        // A degenerate triangle still gets a mask, because Build() finds a triangle's corners from
        // the position of its mask in the list.
        if (length < 1e-12f) {
            masks.push_back(0);  // degenerate: never drawn anyway
            continue;
        }
        const glm::vec3 n = cross / length, centre = (p0 + p1 + p2) / 3.0f;
        // The top of a box, normal (0, 1, 0), gets lean 4, just +y, and sides 55, all but -y. On
        // the skin it needs the cell above to be open; deeper inside, any of those five will do.
        uint8_t lean = 0, sides = 0;
        bool onSkin = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (n[axis] >= kLean) lean |= static_cast<uint8_t>(1u << (2 * axis));
            if (n[axis] <= -kLean) lean |= static_cast<uint8_t>(1u << (2 * axis + 1));
            if (n[axis] > -kLean) sides |= static_cast<uint8_t>(1u << (2 * axis));
            if (n[axis] < kLean) sides |= static_cast<uint8_t>(1u << (2 * axis + 1));
            if (n[axis] >= kLean && centre[axis] >= b.Max[axis] - skin[axis]) onSkin = true;
            if (n[axis] <= -kLean && centre[axis] <= b.Min[axis] + skin[axis]) onSkin = true;
        }
        masks.push_back(onSkin ? lean : static_cast<uint8_t>(lean | sides));
    }
    return masks;
}

}  // namespace

Mesh PileMesh::Build(const Mesh& item, std::span<const PileCell> cells, bool groundBelow) {
    Mesh out;
    if (std::string problem = item.Validate(); !problem.empty()) {
        Log::Warning("PileMesh: item mesh ", item.Id(), " left out: ", problem);
        return out;
    }
    std::unordered_set<glm::ivec3, CellHash> filled;
    filled.reserve(cells.size());
    // Cells that repeat an Index fill one place in the set, but each is still drawn below.
    for (const PileCell& cell : cells) filled.insert(cell.Index);
    // In a full 3 x 3 x 3 pile only the centre cell is buried; with groundBelow the cell beneath
    // it, in the middle of layer 0, is buried too.
    auto solid = [&](const glm::ivec3& c) {
        return (groundBelow && c.y < 0) || filled.count(c) > 0;
    };

    const std::vector<uint8_t> masks = SeenThrough(item);
    std::vector<uint32_t> remap(item.VertexCount());
    for (const PileCell& cell : cells) {
        uint8_t open = 0;
        for (int k = 0; k < 6; ++k) {
            if (!solid(cell.Index + kDirections[k])) open |= static_cast<uint8_t>(1u << k);
        }
        if (!open) continue;  // buried: nothing of it shows
        // The inverse transpose keeps normals at right angles to their faces when the transform
        // scales unevenly; their length is put right further down.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(cell.Transform)));
        const bool mirrored = glm::determinant(glm::mat3(cell.Transform)) < 0.0f;
        // Reset for each copy: triangles of one copy share vertices, but copies cannot, since
        // their transforms and tints may differ. UINT32_MAX marks a vertex not yet written, so a
        // vertex used only by dropped triangles never reaches the mesh.
        std::fill(remap.begin(), remap.end(), UINT32_MAX);
        for (size_t t = 0; t < masks.size(); ++t) {
            if (!(masks[t] & open)) continue;
            uint32_t corners[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = item.Indices[t * 3 + static_cast<size_t>(k)];
                if (remap[v] == UINT32_MAX) {
                    remap[v] = static_cast<uint32_t>(out.Positions.size());
                    out.Positions.push_back(
                        glm::vec3(cell.Transform * glm::vec4(item.Positions[v], 1.0f)));
                    const glm::vec3 n =
                        normalMatrix *
                        (item.Normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : item.Normals[v]);
                    out.Normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n)
                                                                  : glm::vec3(0.0f, 1.0f, 0.0f));
                    out.Colors.push_back((item.Colors.empty() ? Color::White : item.Colors[v]) *
                                         cell.Tint);
                    out.Uvs.push_back(item.Uvs.empty() ? glm::vec2(0.0f) : item.Uvs[v]);
                }
                corners[k] = remap[v];
            }
            // A mirror turns the winding inside out; swapping two corners turns it back.
            out.Indices.insert(out.Indices.end(),
                               {corners[0], corners[mirrored ? 2 : 1], corners[mirrored ? 1 : 2]});
        }
    }
    out.MarkChanged();
    return out;
}

}  // namespace engine
