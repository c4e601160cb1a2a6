#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A collider's outline on the ground, in its object's local x-z plane
// (x → x, z → y) before the object's scale is applied.
struct ColliderShape {
    enum class Kind : int32_t { Box = 0, Circle = 1, Chain = 2 };

    Kind kind = Kind::Box;
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.5f};       // Box
    float radius = 0.5f;            // Circle
    std::vector<glm::vec2> points;  // Chain: segments between consecutive points
    bool loop = false;              // Chain: last point joins the first
};

}  // namespace engine
