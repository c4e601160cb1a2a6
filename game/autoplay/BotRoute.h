#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "game/autoplay/BotPathfinder.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// The bot's way round walls: it reads the solid colliders of the world into a
// BotPathfinder when first needed and again only when they change (a map
// loaded, a gate's blocker switched off), plans when the target changes or the
// player is stuck, and hands out the next point to walk towards.
class BotRoute {
public:
    // The solid, standing colliders of the world as obstacles: no triggers, no
    // walking units, nothing on a moving body.
    static std::vector<BotObstacle> Obstacles(const engine::World& world);

    // The point to head for now on the way from `from` to the target.
    glm::vec3 Aim(const glm::vec3& from, const glm::vec3& target, float reach);
    // The player has not moved for a while: re-read the colliders and plan anew.
    void Blocked() { _stale = true; }

    const std::vector<glm::vec2>& waypoints() const { return _waypoints; }
    size_t next() const { return _next; }
    int plans() const { return _plans; }
    int builds() const { return _builds; }

private:
    bool CollidersChanged() const;
    void Read();

    bool _reached = false;
    struct Watched {
        engine::Ref<engine::Collider> collider;
        bool on = false;
    };
    BotPathfinder _finder;
    std::vector<Watched> _watched;
    const engine::World* _world = nullptr;
    std::vector<glm::vec2> _waypoints;
    size_t _next = 0;
    glm::vec3 _planned{0.0f};
    bool _havePlan = false;
    bool _stale = true;
    int _plans = 0;
    int _builds = 0;
};

}  // namespace game
