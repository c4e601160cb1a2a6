/*
 * Grows axis-aligned boxes by points or other boxes, and fits a new box around one moved by a
 * matrix.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

void Bounds::Grow(const glm::vec3& p) {
    Min = glm::min(Min, p);
    Max = glm::max(Max, p);
}

void Bounds::Grow(const Bounds& other) {
    // An empty box's huge placeholder corners would otherwise count as real points.
    if (other.Empty()) return;
    Grow(other.Min);
    Grow(other.Max);
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    if (Empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick Max or Min for x, y and z: i = 5 gives Max.x, Min.y, Max.z.
        glm::vec3 corner{(i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y, (i & 4) ? Max.z : Min.z};
        out.Grow(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
}

}  // namespace engine
