/*
 * Free functions without state that edit, convert, round and measure vectors. Those that normalise
 * return a zero vector for input too short to have a direction, so callers can test for zero
 * instead of meeting NaN. Both heading functions share HeadingDegrees, and float-to-integer
 * conversions share RoundToInt32, which keeps their conventions the same. Division is left to
 * float rules, so a zero divisor yields infinity or NaN.
 */
#include "game/utils/VectorExtensions.h"

#include "game/utils/Rounding.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Below this length a vector has no usable direction.
constexpr float DIRECTION_EPSILON = 0.00001f;

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    return length > DIRECTION_EPSILON ? v / length : glm::vec3(0.0f);
}

// Gives -1, 0 or 1; negative zero and NaN both come out as 0.
int SignOf(float v) {
    return (v > 0.0f) - (v < 0.0f);
}

// The arguments of atan2 are swapped from the usual order, so 0 points along +y and angles grow
// towards +x: (1, 0) is 90, (0, -1) is 180, and (-1, 0) is -90 + 360 = 270.
float HeadingDegrees(float x, float y) {
    float degrees = glm::degrees(std::atan2(x, y));
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative angle plus 360 rounds up to 360 itself in float.
    return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

// Height is dropped before the length is taken, so a tilted look still gives a full unit vector:
// (0.6, 0.8, 0) becomes (1, 0, 0).
glm::vec3 exGetForwardDirection(const glm::vec3& forwardLook) {
    glm::vec3 horizontal(forwardLook.x, 0.0f, forwardLook.z);
    float length = glm::length(horizontal);
    return length <= DIRECTION_EPSILON ? glm::vec3(0.0f) : horizontal / length;
}

float exGetForwardDistance(const glm::vec3& worldRotationEuler, float verticalObjectDistance) {
    return exGetForwardDistance(worldRotationEuler.x, verticalObjectDistance);
}

// The height over sin(pitch) is the ray's length, and the sine of the remaining angle projects it
// onto the ground, which equals height / tan(pitch). From 10 up, a pitch of 45 lands about 10
// ahead and 30 about 17.3. An upward (negative) pitch gives a negative distance.
float exGetForwardDistance(float pitchDegrees, float verticalObjectDistance) {
    float pitch = glm::radians(pitchDegrees);
    return verticalObjectDistance / std::sin(pitch) * std::sin(glm::radians(90.0f) - pitch);
}

glm::vec3 exGetPerpendicular(const glm::vec3& vec) {
    glm::vec3 perpendicular = NormalizedOrZero(glm::cross(vec, glm::vec3(0.0f, 1.0f, 0.0f)));
    // Comparing exactly is enough, since NormalizedOrZero returns a true zero when it gives up.
    // For (0, 1, 0) the first cross product vanishes and the second gives (0, 0, -1).
    if (perpendicular == glm::vec3(0.0f))
        perpendicular = NormalizedOrZero(glm::cross(vec, glm::vec3(1.0f, 0.0f, 0.0f)));
    return perpendicular;
}

glm::vec3 exZero(const glm::vec3& vec, bool x, bool y, bool z) {
    return {x ? 0.0f : vec.x, y ? 0.0f : vec.y, z ? 0.0f : vec.z};
}

glm::vec3 exMirror(const glm::vec3& vec, bool x, bool y, bool z) {
    return {x ? -vec.x : vec.x, y ? -vec.y : vec.y, z ? -vec.z : vec.z};
}

glm::vec3 exRandom(const glm::vec3& vec, bool x, bool y, bool z) {
    return exMirror(vec, x, y, z);
}

// Because 0 means "keep", this form cannot set a component to 0; use exZero or the flag form for
// that.
glm::vec3 exSwapCoord(const glm::vec3& vec, float x, float y, float z) {
    return {x != 0.0f ? x : vec.x, y != 0.0f ? y : vec.y, z != 0.0f ? z : vec.z};
}

glm::vec3 exSwapCoord(const glm::vec3& vec, const glm::vec3& swapper, bool x, bool y, bool z) {
    return {x ? swapper.x : vec.x, y ? swapper.y : vec.y, z ? swapper.z : vec.z};
}

// The 2D y becomes the world z: (3, 4) with y = 1 gives (3, 1, 4).
glm::vec3 exToV3xz(const glm::vec2& a, float y) {
    return {a.x, y, a.y};
}
glm::vec3 exToV3xy(const glm::vec2& a, float z) {
    return {a.x, a.y, z};
}
// Floats hold whole numbers exactly up to 2^24; larger coordinates may be rounded.
glm::vec3 exToV3(const glm::ivec2& a) {
    return {static_cast<float>(a.x), 0.0f, static_cast<float>(a.y)};
}

glm::vec2 exToV2xy(const glm::vec3& a) {
    return {a.x, a.y};
}
glm::vec2 exToV2xz(const glm::vec3& a) {
    return {a.x, a.z};
}
glm::vec2 exToV2xy(const glm::ivec3& a) {
    return {static_cast<float>(a.x), static_cast<float>(a.y)};
}
glm::vec2 exToV2xz(const glm::ivec3& a) {
    return {static_cast<float>(a.x), static_cast<float>(a.z)};
}

// Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
glm::ivec2 exToInt(const glm::vec2& a) {
    return {RoundToInt32(a.x), RoundToInt32(a.y)};
}
glm::ivec3 exToInt(const glm::vec3& a) {
    return {RoundToInt32(a.x), RoundToInt32(a.y), RoundToInt32(a.z)};
}
glm::ivec2 exToV2xyInt(const glm::vec3& a) {
    return {RoundToInt32(a.x), RoundToInt32(a.y)};
}
glm::ivec2 exToV2xzInt(const glm::vec3& a) {
    return {RoundToInt32(a.x), RoundToInt32(a.z)};
}
glm::ivec2 exToV2xyInt(const glm::ivec3& a) {
    return {a.x, a.y};
}
glm::ivec2 exToV2xzInt(const glm::ivec3& a) {
    return {a.x, a.z};
}

// The result has whole-number components but is still a float vector, unlike exToInt.
glm::vec3 exRoundToInt(const glm::vec3& a) {
    return {RoundHalfToEven(a.x), RoundHalfToEven(a.y), RoundHalfToEven(a.z)};
}

glm::vec3 exAbs(const glm::vec3& vec) {
    return glm::abs(vec);
}

// Compares signed values, not magnitudes: (-5, 2, 1) gives (2, 2, 2).
glm::vec3 exMax(const glm::vec3& vec) {
    return glm::vec3(std::max({vec.x, vec.y, vec.z}));
}

// The lower bound is -1, not 0, so signs survive: (-3, 0.5, 2) becomes (-1, 0.5, 1).
glm::vec3 exClamp01(const glm::vec3& vec) {
    return glm::clamp(vec, glm::vec3(-1.0f), glm::vec3(1.0f));
}

glm::vec4 exAdd(const glm::vec4& vec, float x, float y, float z, float w) {
    return vec + glm::vec4(x, y, z, w);
}
glm::vec3 exAdd(const glm::vec3& vec, float x, float y, float z) {
    return vec + glm::vec3(x, y, z);
}
glm::ivec2 exAdd(const glm::ivec2& vec, int x, int y) {
    return vec + glm::ivec2(x, y);
}

glm::vec3 exDiv(const glm::vec3& a, const glm::vec3& b) {
    return a / b;
}
glm::vec2 exDiv(const glm::vec2& a, const glm::vec2& b) {
    return a / b;
}
glm::vec3 exMul(const glm::vec3& a, const glm::vec3& b) {
    return a * b;
}
glm::vec2 exMul(const glm::vec2& a, const glm::vec2& b) {
    return a * b;
}

// There is no tolerance here: a tiny remainder counts as non-zero, while negative zero counts as
// zero.
bool exIsZero(const glm::vec3& vec) {
    return vec.x == 0.0f && vec.y == 0.0f && vec.z == 0.0f;
}

// (1, 0, -2) against (-3, 5, 4) is true; (1, 0, 0) against (1, -1, 0) is false because x agrees.
// Two zero vectors also count as opposite.
bool exIsOpposite(const glm::vec3& vec, const glm::vec3& cmp) {
    auto sameNonZeroSign = [](float a, float b) {
        return SignOf(a) != 0 && SignOf(a) == SignOf(b);
    };
    return !sameNonZeroSign(vec.x, cmp.x) && !sameNonZeroSign(vec.y, cmp.y) &&
           !sameNonZeroSign(vec.z, cmp.z);
}

// Height is ignored; +z is 0 degrees and +x is 90.
float exGetAngle(const glm::vec3& vec) {
    return HeadingDegrees(vec.x, vec.z);
}
float exGetAngle(const glm::vec2& vec) {
    return HeadingDegrees(vec.x, vec.y);
}

}  // namespace game
