#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class PhysicsWorld;
}

namespace game {

// A way round the walls for the bot, as a person finds the door of a room:
// a breadth-first search over a half-metre grid of the ground between the
// player and the goal (cells a unit fits in, steps no wall crosses), then the
// farthest point of that path in plain sight. Units and triggers are no
// obstacles. Without physics, or without a way, the goal itself.
class AutoplayRoute {
public:
    static constexpr float CELL = 0.5f;
    static constexpr float CLEARANCE = 0.4f;
    static constexpr float MARGIN = 6.0f;

    static glm::vec3 NextPoint(const glm::vec3& from, const glm::vec3& to);
    // Nothing solid on the straight way from one point to the other, with room for a unit.
    static bool IsClear(const glm::vec3& from, const glm::vec3& to);

private:
    // The search over the ground within `margin` of both ends; nothing when no way is found there.
    static std::optional<glm::vec3> Search(engine::PhysicsWorld& physics, const glm::vec3& from,
                                           const glm::vec3& to, float margin);
};

}  // namespace game
