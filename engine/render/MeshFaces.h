#pragma once

#include "engine/render/Mesh.h"

#include <array>
#include <span>

namespace engine {

// Face emitters behind MeshBuilder: each face gets vertices of its own carrying
// the face normal (flat shading).
class MeshFaces {
public:
    // Corners counter-clockwise seen from the front.
    static void Triangle(Mesh& mesh, const std::array<glm::vec3, 3>& p,
                         const std::array<glm::vec2, 3>& uv);
    // A quad whose two corners meet (a pole) becomes a triangle; a flat-out
    // degenerate one is dropped.
    static void Quad(Mesh& mesh, const std::array<glm::vec3, 4>& p,
                     const std::array<glm::vec2, 4>& uv);
    // Turns a profile (x = radius, y = height, listed bottom to top) around the
    // y axis in `segments` steps, facing outward.
    static void Lathe(Mesh& mesh, std::span<const glm::vec2> profile, int32_t segments);
};

}  // namespace engine
