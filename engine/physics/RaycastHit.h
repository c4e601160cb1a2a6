#pragma once

#include "engine/core/Fwd.h"

#include <glm/glm.hpp>

namespace engine {

// What PhysicsWorld::Raycast found.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // at the ray's height
    glm::vec3 normal{0.0f};  // horizontal, pointing back at the ray
    float distance = 0.0f;
};

}  // namespace engine
