#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// The rotation whose forward (+Z) points along `direction`, with +Y kept up
// where it can be. False, and `out` untouched, for a direction shorter than
// 0.00001: there is nothing to face.
bool exLookRotation(const glm::vec3& direction, glm::quat& out);

}  // namespace game
