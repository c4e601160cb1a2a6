/*
 * Pure geometry and timing helpers for a queue and its walkers: places in line, offsets from the
 * road's middle, starting points and respawn delays. They keep no state, so the result depends on
 * the arguments alone.
 */
#include "game/facilities/beggar/BeggarQueueLayout.h"

#include "game/utils/Rounding.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}
}  // namespace

std::vector<glm::vec3> BeggarQueueLayout::LinePlaces(const glm::vec3& head, const glm::vec3& farEnd,
                                                     float spacing) {
    std::vector<glm::vec3> places;
    const float length = glm::distance(head, farEnd);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(spacing > 0.0f) || !(length > 0.0f)) return places;
    const glm::vec3 u = (head - farEnd) / length;
    // The far end itself is excluded: length 5 with spacing 2 gives places 0, 2 and 4 from the
    // head, while length 4 gives only 0 and 2.
    for (int k = 0; k < MAX_PLACES && static_cast<float>(k) * spacing < length; ++k) {
        places.push_back(head - u * (static_cast<float>(k) * spacing));
    }
    return places;
}

glm::vec3 BeggarQueueLayout::RoadSideOffset(const glm::vec3& from, const glm::vec3& to,
                                            float widthFactor, float roadWidth) {
    const glm::vec3 d = SafeNormalize(to - from);
    // Heading along (1,0,0) with factor 1 and road width 4 gives (0,0,2), half the width; a
    // negative factor picks the other side.
    return glm::cross(d, glm::vec3(0.0f, 1.0f, 0.0f)) * widthFactor * roadWidth * 0.5f;
}

float BeggarQueueLayout::InitialWalkerFraction(int index, int count, float pathClamp,
                                               float jitter) {
    if (count <= 0) return 0.0f;
    // Index 1 of 4 with pathClamp 0.8 and jitter 0.05 gives 2/4 * 0.8 + 0.05 = 0.45.
    const float t = static_cast<float>(index + 1) / static_cast<float>(count) * pathClamp + jitter;
    return std::clamp(t, 0.0f, 1.0f);
}

float BeggarQueueLayout::RespawnDelay(float drawn) {
    // Rounds to tenths: 2.34 becomes 2.3.
    return RoundHalfToEven(drawn * 10.0f) / 10.0f;
}

bool BeggarQueueLayout::IsHeadingTowards(const glm::vec3& moveDirection, const glm::vec3& position,
                                         const glm::vec3& head) {
    // The dot product is the cosine of the angle only if moveDirection has unit length; at the
    // head itself it is 0.
    return glm::dot(moveDirection, SafeNormalize(head - position)) > HEADING_TOWARDS;
}

}  // namespace game
