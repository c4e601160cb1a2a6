#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Axis-aligned box. An empty box has Min > Max and grows from the first point.
struct Bounds {
    glm::vec3 Min{1e30f};
    glm::vec3 Max{-1e30f};

    bool Empty() const { return Min.x > Max.x; }
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0.0f) : Max - Min; }

    void Grow(const glm::vec3& p);
    void Grow(const Bounds& other);
    // The box around this box moved by a matrix (its eight corners transformed).
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
