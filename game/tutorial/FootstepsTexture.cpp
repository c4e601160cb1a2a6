/*
 * Draws a pair of footprints into an image by computing coverage per pixel, and wraps that image
 * in a line material. Each print is the union of five soft ellipses, and the coverage becomes the
 * alpha of a white pixel, so the line's own colour can tint it.
 */
#include "game/tutorial/FootstepsTexture.h"

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <memory>

namespace game {

namespace {

// Coverage of an ellipse with a soft rim of about one pixel.
float Ellipse(glm::vec2 p, glm::vec2 center, glm::vec2 radius, float pixel) {
    const glm::vec2 q = (p - center) / radius;
    // Approximates the distance to the rim, negative inside. Coverage is 0.5 on the rim, 1 from
    // half a pixel inside and 0 from half a pixel outside.
    const float d = (glm::length(q) - 1.0f) * std::min(radius.x, radius.y);
    return glm::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

// One print pointing along +u: sole, heel and toes. `side` mirrors it.
float Foot(glm::vec2 p, glm::vec2 center, float side, float pixel) {
    // Only v is mirrored, so both feet point the same way: the heel centres fall at v = 0.28 +
    // 0.015 = 0.295 and 0.72 - 0.015 = 0.705.
    const glm::vec2 s(1.0f, side);
    float a = Ellipse(p, center + glm::vec2(0.03f, 0.0f) * s, {0.11f, 0.1f}, pixel);
    a = std::max(a, Ellipse(p, center + glm::vec2(-0.11f, 0.015f) * s, {0.065f, 0.075f}, pixel));
    const glm::vec2 toes[] = {{0.165f, -0.06f}, {0.18f, 0.0f}, {0.17f, 0.06f}};
    for (glm::vec2 toe : toes) a = std::max(a, Ellipse(p, center + toe * s, {0.03f, 0.03f}, pixel));
    return a;
}

}  // namespace

engine::Image FootstepsTexture::MakeTile(int32_t size) {
    size = std::max(size, 8);
    engine::Image image(size, size);
    const float pixel = 1.0f / static_cast<float>(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Samples at pixel centres; at size 64 the first is 0.5 / 64, about 0.008.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel,
                              (static_cast<float>(y) + 0.5f) * pixel);
            // Left print a little behind the right one, as in a walking gait.
            const float a = std::max(Foot(p, {0.25f, 0.28f}, 1.0f, pixel),
                                     Foot(p, {0.75f, 0.72f}, -1.0f, pixel));
            image.SetPixel(x, y, engine::Color::Pack({1.0f, 1.0f, 1.0f, a}));
        }
    }
    return image;
}

const engine::Material& FootstepsTexture::TrailMaterial() {
    static const engine::Material material = [] {
        engine::Material m(engine::ShaderKind::Line);
        m.Blend = engine::BlendMode::Alpha;
        m.DoubleSided = true;
        auto texture = std::make_shared<engine::Texture>(MakeTile(64));
        // Needed because u goes past 1 on a trail longer than one tile.
        texture->Wrap = engine::TextureWrap::Repeat;
        m.MainTexture = texture;
        return m;
    }();
    return material;
}

}  // namespace game
