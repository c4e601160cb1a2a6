#pragma once

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <random>

namespace game {

// The world is y-up: "horizontal" means the x-z plane, and the 2D forms of
// ground positions carry (x, z). Integer forms round halves to even.

// The horizontal part of a direction, normalised; (0,0,0) when the direction
// is (nearly) vertical.
glm::vec3 exGetForwardDirection(const glm::vec3& forwardLook);

// How far ahead on the ground a ray pitched down by worldRotationEuler.x
// degrees lands when cast from verticalObjectDistance above it. A level ray
// (pitch 0) never lands and gives infinity.
float exGetForwardDistance(const glm::vec3& worldRotationEuler, float verticalObjectDistance);
float exGetForwardDistance(float pitchDegrees, float verticalObjectDistance);

// normalize(cross(vec, up)), else normalize(cross(vec, right)) for a vertical
// vec, else (0,0,0).
glm::vec3 exGetPerpendicular(const glm::vec3& vec);

// Components whose flag is set become 0 (exZero) or are negated (exMirror,
// and exRandom, which is the same).
glm::vec3 exZero(const glm::vec3& vec, bool x, bool y, bool z);
glm::vec3 exMirror(const glm::vec3& vec, bool x, bool y, bool z);
glm::vec3 exRandom(const glm::vec3& vec, bool x, bool y, bool z);

// Each component replaced by the given value, unless that value is exactly 0.
glm::vec3 exSwapCoord(const glm::vec3& vec, float x, float y, float z);
// Each component taken from swapper where its flag is set.
glm::vec3 exSwapCoord(const glm::vec3& vec, const glm::vec3& swapper, bool x, bool y, bool z);

glm::vec3 exToV3xz(const glm::vec2& a, float y);
glm::vec3 exToV3xy(const glm::vec2& a, float z);
glm::vec3 exToV3(const glm::ivec2& a);  // (x, 0, y)

glm::vec2 exToV2xy(const glm::vec3& a);
glm::vec2 exToV2xz(const glm::vec3& a);
glm::vec2 exToV2xy(const glm::ivec3& a);
glm::vec2 exToV2xz(const glm::ivec3& a);

glm::ivec2 exToInt(const glm::vec2& a);
glm::ivec3 exToInt(const glm::vec3& a);
glm::ivec2 exToV2xyInt(const glm::vec3& a);
glm::ivec2 exToV2xzInt(const glm::vec3& a);
glm::ivec2 exToV2xyInt(const glm::ivec3& a);
glm::ivec2 exToV2xzInt(const glm::ivec3& a);
glm::vec3 exRoundToInt(const glm::vec3& a);

glm::vec3 exAbs(const glm::vec3& vec);
glm::vec3 exMax(const glm::vec3& vec);      // (m, m, m) of the largest component
glm::vec3 exClamp01(const glm::vec3& vec);  // each component to [-1, 1]

glm::vec4 exAdd(const glm::vec4& vec, float x, float y, float z, float w);
glm::vec3 exAdd(const glm::vec3& vec, float x, float y, float z);
glm::ivec2 exAdd(const glm::ivec2& vec, int x, int y);

glm::vec3 exDiv(const glm::vec3& a, const glm::vec3& b);
glm::vec2 exDiv(const glm::vec2& a, const glm::vec2& b);
glm::vec3 exMul(const glm::vec3& a, const glm::vec3& b);
glm::vec2 exMul(const glm::vec2& a, const glm::vec2& b);

bool exIsZero(const glm::vec3& vec);  // all three exactly 0
// True when no axis has two non-zero components of the same sign: each axis
// differs in sign, or both are 0 (a zero against a non-zero differs).
bool exIsOpposite(const glm::vec3& vec, const glm::vec3& cmp);

// Heading in degrees in [0, 360): atan2(x, z) on the ground, atan2(x, y) in 2D.
float exGetAngle(const glm::vec3& vec);
float exGetAngle(const glm::vec2& vec);

// (sin θ, 0, cos θ) for θ = k × variations + startAngleOffset degrees, with k
// drawn from [1, angle) (k = 1 when that range is empty).
template <std::uniform_random_bit_generator Random>
glm::vec3 exRndDirection(int angle, float variations, float startAngleOffset, Random& random) {
    int k = angle > 2 ? std::uniform_int_distribution<int>(1, angle - 1)(random) : 1;
    float theta = glm::radians(static_cast<float>(k) * variations + startAngleOffset);
    return {glm::sin(theta), 0.0f, glm::cos(theta)};
}

}  // namespace game
