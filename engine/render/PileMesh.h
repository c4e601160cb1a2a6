#pragma once

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace engine {

// One copy of a pile's item: the grid cell it fills, where it is drawn and the
// colour its vertex colours are multiplied by.
struct PileCell {
    glm::ivec3 Index{0};
    glm::mat4 Transform{1.0f};
    glm::vec4 Tint = Color::White;
};

// Bakes a pile of identical items (money in a stack, boxes on a pallet) into one
// mesh without the faces nobody can see: the insides where items touch. A
// triangle of the item is left out when every neighbour cell it could be seen
// through is filled. A triangle on the item's outer skin (within 15% of the
// bounds along the axis it faces) is seen through the neighbours its normal
// leans towards; a detail inside the skin through every neighbour on its
// side. A full 4 x 5 x 10 pile of boxes keeps its shell: a sixth of the triangles.
class PileMesh {
public:
    // With `groundBelow`, cells under layer 0 count as filled: the bottoms of
    // the lowest layer stand on the ground.
    static Mesh Build(const Mesh& item, std::span<const PileCell> cells, bool groundBelow = true);
};

}  // namespace engine
