/*
 * Tells whether a point lies inside a closed ring and finds the nearest point on its outline. Both
 * ring walks wrap the index with a modulo to get the closing edge, and the nearest-point search
 * hands each edge to the segment helper and keeps the smallest distance.
 */
#include "game/utils/PolygonExtensions.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace game {

bool exIsInsidePolygon(const glm::vec2& point, std::span<const glm::vec2> points) {
    bool inside = false;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % count];
        // Only edges straddling the point's row can cross the ray to its right,
        // which also keeps horizontal edges out of the division.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        // Each crossing flips the flag, so an odd number of them means inside.
        if (point.x < crossingX) inside = !inside;
    }
    return inside;
}

glm::vec2 exGetClosestPointOnEdge(const glm::vec2& point,
                                  std::span<const glm::vec2> polygonPoints) {
    glm::vec2 closest(0.0f);
    float bestDistance = std::numeric_limits<float>::infinity();
    const size_t count = polygonPoints.size();
    for (size_t i = 0; i < count; ++i) {
        glm::vec2 candidate =
            exClosestPointOnLineSegment(point, polygonPoints[i], polygonPoints[(i + 1) % count]);
        float distance = glm::distance(point, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            closest = candidate;
        }
    }
    return closest;
}

glm::vec2 exClosestPointOnLineSegment(const glm::vec2& point, const glm::vec2& start,
                                      const glm::vec2& end) {
    float length = glm::distance(start, end);
    if (length == 0.0f) return start;
    glm::vec2 direction = (end - start) / length;
    // Projection as a fraction of the segment: from (0,0) to (4,0), the point (6,3) gives 6 / 4 =
    // 1.5, clamped to 1, hence the end point.
    float along = std::clamp(glm::dot(point - start, direction) / length, 0.0f, 1.0f);
    return start + direction * (length * along);
}

}  // namespace game
