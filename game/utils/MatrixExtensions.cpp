#include "game/utils/MatrixExtensions.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace game {
namespace {

constexpr float DIRECTION_EPSILON = 0.00001f;

}  // namespace

glm::quat exRotation(const glm::mat4& m) {
    glm::vec3 forward(m[2]);
    glm::vec3 up(m[1]);
    float forwardLength = glm::length(forward);
    if (forwardLength <= DIRECTION_EPSILON) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    forward /= forwardLength;
    // Left-handed look rotation: +z onto forward, up kept as near the given one as it can be.
    glm::vec3 right = glm::cross(up, forward);
    float rightLength = glm::length(right);
    if (rightLength <= DIRECTION_EPSILON)
        return glm::rotation(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    right /= rightLength;
    glm::mat3 basis(right, glm::cross(forward, right), forward);
    return glm::normalize(glm::quat_cast(basis));
}

glm::vec3 exPosition(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

glm::vec3 exScale(const glm::mat4& m) {
    return {glm::length(m[0]), glm::length(m[1]), glm::length(m[2])};
}

}  // namespace game
