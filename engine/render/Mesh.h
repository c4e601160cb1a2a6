#pragma once

#include "engine/render/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Triangle mesh data on the CPU: one entry per vertex in each attribute list,
// three indices per counter-clockwise (front-facing) triangle.
//
// Edit the lists freely, then call MarkChanged(): devices cache the GPU copy by
// Id() and upload again when Version() differs. Ids are never reused, so a GPU
// copy can never be mistaken for another mesh's. A copy is a new mesh (new id).
// Normals, colours and uvs may be left empty: they default to up, white and 0.
// Uvs2 and Uvs3 are extra coordinate sets for custom shaders (attributes 9
// and 10); the built-in shaders ignore them and merging drops them.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec4> Colors;
    std::vector<glm::vec2> Uvs;
    std::vector<glm::vec2> Uvs2;
    std::vector<glm::vec2> Uvs3;
    std::vector<uint32_t> Indices;

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }
    void MarkChanged();

    size_t VertexCount() const { return Positions.size(); }
    size_t TriangleCount() const { return Indices.size() / 3; }
    // Recomputed on MarkChanged (and by builders); empty for an empty mesh.
    const Bounds& GetBounds() const { return _bounds; }

    // Empty when the mesh can be drawn, else what is wrong with it (attribute
    // lists of the wrong length, an index past the last vertex, a partial triangle).
    std::string Validate() const;

    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    void Clear();

private:
    uint64_t _id;
    uint64_t _version = 1;
    Bounds _bounds;
};

}  // namespace engine
