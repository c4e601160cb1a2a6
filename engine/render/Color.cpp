/*
 * Converts colours between four floats and one 32-bit number with red in the lowest byte.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint32_t ToByte(float v) {
    // Clamping first keeps each channel within its own 8 bits once shifted. Rounds to the nearest
    // step: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

uint32_t Color::Pack(const glm::vec4& color) {
    return ToByte(color.x) | (ToByte(color.y) << 8) | (ToByte(color.z) << 16) |
           (ToByte(color.w) << 24);
}

glm::vec4 Color::Unpack(uint32_t packed) {
    return {static_cast<float>(packed & 0xFF) / 255.0f,
            static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
            static_cast<float>((packed >> 16) & 0xFF) / 255.0f,
            static_cast<float>((packed >> 24) & 0xFF) / 255.0f};
}

}  // namespace engine
