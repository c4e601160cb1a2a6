#pragma once

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <span>
#include <vector>

namespace engine {

// One piece of a merged mesh: its geometry, where it goes and the colour its
// vertex colours are multiplied by.
struct MeshPart {
    const Mesh* Source = nullptr;
    glm::mat4 Transform{1.0f};
    glm::vec4 Tint = Color::White;
};

// Low-poly primitives with flat shading: every face has its own vertices and the
// face's normal, so the lighting shows each facet. All are centred on the origin,
// y up, white, with uvs 0..1 per face (per band around round shapes).
class MeshBuilder {
public:
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
    // A box whose edges and corners are rounded with `segments` facets per edge
    // (the radius is clamped to half the smallest side). One segment is a
    // chamfer: 44 triangles, against 300 for two.
    static Mesh RoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f,
                           int32_t segments = 2);
    // Upright along y; `segments` sides around.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int32_t segments = 12);
    // Base at y = -height / 2, tip at +height / 2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int32_t segments = 12);
    // An icosphere: 20 faces, times four per subdivision (0..4).
    static Mesh Sphere(float radius = 0.5f, int32_t subdivisions = 1);
    // Total height includes both caps; `rings` bands per cap.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int32_t segments = 12,
                        int32_t rings = 3);
    // On the XZ ground plane facing +y, split into a grid of cells.
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int32_t cellsX = 1,
                      int32_t cellsZ = 1);
    // On the XY plane facing -z, towards a viewer that looks along +z (a camera's forward).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);

    // Bakes the parts into one static mesh in the parts' common space: positions
    // moved by each transform, normals by its inverse transpose, colours tinted.
    // Mirroring transforms keep their faces outward. Parts without a mesh or with
    // a broken one are left out with a logged warning.
    static Mesh Merge(std::span<const MeshPart> parts);
    // Merge, split by where the parts stand: one mesh per square cell of the
    // ground grid (`cellSize` metres) holding the centre of a part's bounds, so
    // that cells out of view are culled. Ordered by cell, row by row.
    static std::vector<Mesh> MergeByCell(std::span<const MeshPart> parts, float cellSize);
    // Removes the triangles that lie on the ground (y = groundY) facing down:
    // the undersides of things standing on the ground, which a camera above it
    // never sees. Vertices are kept; the bounds are recomputed.
    static void DropGroundUndersides(Mesh& mesh, float groundY = 0.0f);
};

}  // namespace engine
