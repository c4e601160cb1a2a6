#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <optional>

namespace engine {

// A half-line from Origin along Direction (unit length when made by Camera).
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    glm::vec3 At(float distance) const { return Origin + Direction * distance; }

    // Distance along the ray to the plane through `point` with `normal`; empty
    // when the ray runs parallel to it or the plane lies behind the origin.
    std::optional<float> IntersectPlane(const glm::vec3& point, const glm::vec3& normal) const {
        float denom = glm::dot(Direction, normal);
        if (std::abs(denom) < 1e-8f) return std::nullopt;
        float t = glm::dot(point - Origin, normal) / denom;
        if (t < 0.0f) return std::nullopt;
        return t;
    }
};

}  // namespace engine
