#pragma once

#include "game/autoplay/BotPathfinder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace game::routetest {

// A plain ground check of a route, apart from the grid the planner uses.
inline float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Distance from p to the obstacle's solid part; boxes are taken as drawn
// (a convex outline), 0 inside.
inline float DistanceTo(glm::vec2 p, const BotObstacle& o) {
    if (o.kind == BotObstacle::Kind::Circle)
        return std::max(0.0f, glm::length(p - o.center) - o.radius);
    size_t n = o.points.size();
    if (o.kind == BotObstacle::Kind::Polygon) {
        bool inside = true;
        for (size_t i = 0; i < n; ++i) {
            glm::vec2 a = o.points[i], b = o.points[(i + 1) % n];
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) inside = false;
        }
        if (inside) return 0.0f;
    }
    float best = std::numeric_limits<float>::max();
    size_t segments = (o.kind == BotObstacle::Kind::Segments && !o.loop) ? n - 1 : n;
    for (size_t i = 0; i < segments; ++i)
        best = std::min(best, SegmentDistance(p, o.points[i], o.points[(i + 1) % n]));
    return best;
}

inline float Nearest(glm::vec2 p, const std::vector<BotObstacle>& obstacles) {
    float best = std::numeric_limits<float>::max();
    for (const BotObstacle& o : obstacles) best = std::min(best, DistanceTo(p, o));
    return best;
}

// Calls `visit` for points every 5 cm along from → waypoints.
inline void Walk(glm::vec2 from, const std::vector<glm::vec2>& waypoints,
                 const std::function<void(glm::vec2)>& visit) {
    glm::vec2 at = from;
    for (glm::vec2 next : waypoints) {
        int steps = std::max(1, static_cast<int>(glm::length(next - at) / 0.05f));
        for (int i = 0; i <= steps; ++i) visit(at + (next - at) * (float(i) / steps));
        at = next;
    }
}

// An axis-aligned box from its two corners, corners counter-clockwise.
inline BotObstacle Box(glm::vec2 lo, glm::vec2 hi) {
    BotObstacle o;
    o.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    return o;
}

inline BotObstacle Line(std::vector<glm::vec2> points, bool loop = false) {
    BotObstacle o;
    o.kind = BotObstacle::Kind::Segments;
    o.points = std::move(points);
    o.loop = loop;
    return o;
}

inline BotObstacle Circle(glm::vec2 center, float radius) {
    BotObstacle o;
    o.kind = BotObstacle::Kind::Circle;
    o.center = center;
    o.radius = radius;
    return o;
}

}  // namespace game::routetest
