#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine {

// Colours are RGBA floats in 0..1, authored in sRGB and drawn as they are (the
// flat-shaded look needs no linear lighting). Hex helpers keep palettes readable.
class Color {
public:
    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};

    // 0xRRGGBB, as palettes are usually written.
    static constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    // Bytes in memory order R, G, B, A (little-endian 0xAABBGGRR), clamped.
    static uint32_t Pack(const glm::vec4& color);
    static glm::vec4 Unpack(uint32_t packed);
};

}  // namespace engine
