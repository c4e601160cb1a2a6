#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

// Point of the quadratic Bézier curve from p1 to p3 pulled towards p2, at t
// clamped to [0, 1].
glm::vec3 exGetBeizerPoint(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
glm::vec2 exGetBeizerPoint(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3, float t);

// Length of the polyline through splits + 1 evenly spaced parameter points
// (t = i / splits), which approaches the curve's length as splits grows;
// 0 for fewer than one split.
float exGetBeizerLengtht(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, int splits);
float exGetBeizerLengtht(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3, int splits);

}  // namespace game
