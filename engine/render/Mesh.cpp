/*
 * Keeps a mesh's identity, version and bounds in step with its vertex and index arrays. An id
 * marks one mesh object and the version marks its contents, so a cache can tell a different mesh
 * from an edited one. Code that edits the public arrays directly must call MarkChanged afterwards,
 * or the version and bounds stay stale.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

#include <atomic>

namespace engine {
namespace {
// The atomic counter gives meshes made on different threads distinct ids. It starts at 1, so 0 is
// not the id of a first mesh.
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : _id(NextId()) {}

// The copy takes its own id because the two can be edited separately from here on. Its bounds can
// be copied since the positions are the same.
Mesh::Mesh(const Mesh& other)
    : Positions(other.Positions),
      Normals(other.Normals),
      Colors(other.Colors),
      Uvs(other.Uvs),
      Uvs2(other.Uvs2),
      Uvs3(other.Uvs3),
      Indices(other.Indices),
      _id(NextId()),
      _bounds(other._bounds) {}

// The moved-to object is a different mesh to every cache, so it takes a fresh id;
// the emptied source keeps its own and reports the change.
Mesh::Mesh(Mesh&& other) noexcept
    : Positions(std::move(other.Positions)),
      Normals(std::move(other.Normals)),
      Colors(std::move(other.Colors)),
      Uvs(std::move(other.Uvs)),
      Uvs2(std::move(other.Uvs2)),
      Uvs3(std::move(other.Uvs3)),
      Indices(std::move(other.Indices)),
      _id(NextId()),
      _bounds(other._bounds) {
    other.Clear();
}

// Assignment replaces the contents but keeps this object's id, so the change shows as a new
// version of the same mesh.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        Positions = other.Positions;
        Normals = other.Normals;
        Colors = other.Colors;
        Uvs = other.Uvs;
        Uvs2 = other.Uvs2;
        Uvs3 = other.Uvs3;
        Indices = other.Indices;
        MarkChanged();
    }
    return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        Positions = std::move(other.Positions);
        Normals = std::move(other.Normals);
        Colors = std::move(other.Colors);
        Uvs = std::move(other.Uvs);
        Uvs2 = std::move(other.Uvs2);
        Uvs3 = std::move(other.Uvs3);
        Indices = std::move(other.Indices);
        MarkChanged();
        other.Clear();
    }
    return *this;
}

void Mesh::MarkChanged() {
    ++_version;
    // Starting from empty bounds lets the box shrink when vertices were removed or moved inwards.
    _bounds = Bounds{};
    for (const glm::vec3& p : Positions) _bounds.Grow(p);
}

// Returns the first problem found, or an empty string when the arrays agree. Optional vertex
// arrays may be empty but not partly filled. With 4 vertices, index 3 passes and index 4 is
// reported.
std::string Mesh::Validate() const {
    const size_t n = Positions.size();
    if (!Normals.empty() && Normals.size() != n) return "normals do not match the vertex count";
    if (!Colors.empty() && Colors.size() != n) return "colours do not match the vertex count";
    if (!Uvs.empty() && Uvs.size() != n) return "uvs do not match the vertex count";
    if (!Uvs2.empty() && Uvs2.size() != n) return "second uvs do not match the vertex count";
    if (!Uvs3.empty() && Uvs3.size() != n) return "third uvs do not match the vertex count";
    if (Indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (uint32_t i : Indices) {
        if (i >= n) return "index " + std::to_string(i) + " is past the last vertex";
    }
    return {};
}

// Vertices shared by several triangles get a smooth, area-weighted normal. Winding sets the
// direction: (0,0,0), (1,0,0), (0,0,-1) gives (0,1,0).
void Mesh::RecalculateNormals() {
    Normals.assign(Positions.size(), glm::vec3(0.0f));
    // The t + 2 test ignores a trailing partial triangle: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < Indices.size(); t += 3) {
        uint32_t a = Indices[t], b = Indices[t + 1], c = Indices[t + 2];
        if (a >= Positions.size() || b >= Positions.size() || c >= Positions.size()) continue;
        // The cross product's length is twice the area, which weights the mean.
        glm::vec3 n = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (glm::vec3& n : Normals) {
        float len = glm::length(n);
        // Vertices with no usable triangle have a sum near zero, so they point up instead of
        // dividing by it.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::Clear() {
    Positions.clear();
    Normals.clear();
    Colors.clear();
    Uvs.clear();
    Uvs2.clear();
    Uvs3.clear();
    Indices.clear();
    MarkChanged();
}

}  // namespace engine
