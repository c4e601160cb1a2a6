#pragma once

#include <glm/vec2.hpp>

#include <span>

namespace game {

// Polygons are closed rings of 2D points: the last point joins the first.

// Even-odd test; false for an empty ring. Points exactly on an edge may fall
// either way.
bool exIsInsidePolygon(const glm::vec2& point, std::span<const glm::vec2> points);

// The point of the ring's edges nearest to `point`; the first edge found wins
// a tie, and an empty ring gives (0,0).
glm::vec2 exGetClosestPointOnEdge(const glm::vec2& point, std::span<const glm::vec2> polygonPoints);

// The point of the segment nearest to `point`; a zero-length segment gives start.
glm::vec2 exClosestPointOnLineSegment(const glm::vec2& point, const glm::vec2& start,
                                      const glm::vec2& end);

}  // namespace game
