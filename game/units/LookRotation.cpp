#include "game/units/LookRotation.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace game {

bool exLookRotation(const glm::vec3& direction, glm::quat& out) {
    const float length = glm::length(direction);
    if (!(length > 0.00001f)) return false;
    const glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // The same basis as Transform::LookAt, so both agree on what "facing" is.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 realUp = glm::cross(forward, right);
    out = glm::quat_cast(glm::mat3(right, realUp, forward));
    return true;
}

}  // namespace game
