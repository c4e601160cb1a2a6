/*
 * Evaluates quadratic Bezier curves and estimates their length, with one template per job behind
 * the 2D and 3D overloads. A curve runs from p1 to p3 and is pulled towards p2.
 */
#include "game/utils/BezierUtils.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace game {
namespace {

template <class Vec>
Vec BezierPoint(const Vec& p1, const Vec& p2, const Vec& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // For (0,0), (1,2), (2,0) at t = 0.5 the inner mixes give (0.5,1) and (1.5,1), and the outer
    // one gives (1,1).
    return glm::mix(glm::mix(p1, p2, t), glm::mix(p2, p3, t), t);
}

// Adds up straight chords, so the result does not exceed the true length beyond rounding, and more
// splits bring it closer.
template <class Vec>
float BezierLength(const Vec& p1, const Vec& p2, const Vec& p3, int splits) {
    if (splits < 1) return 0.0f;
    float length = 0.0f;
    Vec previous = p1;
    for (int i = 1; i <= splits; ++i) {
        Vec point = BezierPoint(p1, p2, p3, static_cast<float>(i) / static_cast<float>(splits));
        length += glm::distance(previous, point);
        previous = point;
    }
    return length;
}

}  // namespace

glm::vec3 exGetBeizerPoint(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    return BezierPoint(p1, p2, p3, t);
}

glm::vec2 exGetBeizerPoint(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3, float t) {
    return BezierPoint(p1, p2, p3, t);
}

float exGetBeizerLengtht(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                         int splits) {
    return BezierLength(p1, p2, p3, splits);
}

float exGetBeizerLengtht(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                         int splits) {
    return BezierLength(p1, p2, p3, splits);
}

}  // namespace game
