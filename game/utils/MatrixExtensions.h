#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace game {

// Reading a transform matrix (column-major, translation in column 3).

// The rotation that looks along column 2 with column 1 as up (scale ignored).
// A zero forward gives the identity; an up parallel to forward gives the
// shortest turn from +z onto forward.
glm::quat exRotation(const glm::mat4& m);

glm::vec3 exPosition(const glm::mat4& m);  // column 3

// Lengths of columns 0, 1 and 2, each over all four rows.
glm::vec3 exScale(const glm::mat4& m);

}  // namespace game
