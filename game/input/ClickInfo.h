#pragma once

#include <glm/vec2.hpp>

namespace game {

// A clean one-finger touch from its first to its last frame. Positions are
// window pixels (top-left origin); the time is unscaled seconds.
struct ClickInfo {
    glm::vec2 ClickStart{0.0f};
    glm::vec2 ClickEnd{0.0f};
    float ClickTimeDelta = 0.0f;
};

}  // namespace game
