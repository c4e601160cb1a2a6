#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace game {

// The geometry of the beggar's street: the places of the line and the lanes
// of the road. Pure functions, so the layout can be checked without a scene.
class BeggarQueueLayout {
public:
    static constexpr int MAX_PLACES = 64;
    // A walker qualifies for the line when it heads this closely (cosine) at the head.
    static constexpr float HEADING_TOWARDS = 0.35f;
    // How far along the road a departing head first walks.
    static constexpr float DEPARTURE_FRACTION = 0.55f;

    // Places from the head towards the far end, `spacing` apart, while they
    // stay short of the far end: a line of length L has ceil(L / spacing)
    // places, at most MAX_PLACES; a line of zero length (or a spacing that
    // is not positive) has none.
    static std::vector<glm::vec3> LinePlaces(const glm::vec3& head, const glm::vec3& farEnd,
                                             float spacing);

    // The side offset of a walker going from `from` to `to`: to the right of
    // its heading (cross(d, up)) by widthFactor x roadWidth / 2, so walkers
    // in opposite directions keep to opposite sides.
    static glm::vec3 RoadSideOffset(const glm::vec3& from, const glm::vec3& to, float widthFactor,
                                    float roadWidth);

    // Where along the road (0..1) initial walker i of n stands: spread evenly
    // over the first `pathClamp` of the road, shifted by `jitter`.
    static float InitialWalkerFraction(int index, int count, float pathClamp, float jitter);

    // A respawn wait drawn in [0.1, 0.7], rounded to one decimal (halves to even).
    static float RespawnDelay(float drawn);

    // Whether a walker at `position` moving along `moveDirection` heads
    // roughly towards `head`.
    static bool IsHeadingTowards(const glm::vec3& moveDirection, const glm::vec3& position,
                                 const glm::vec3& head);
};

}  // namespace game
