/*
 * Draws an image turned about its rectangle's centre: the base class emits the quad, which is then
 * given its rotation in place, while any orbit is applied beforehand by moving the rectangle.
 */
#include "game/ui/world/UIRotatedImage.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <variant>

namespace game {

float UIRotatedImage::Angle() const {
    return transform().localEulerAngles().z;
}

void UIRotatedImage::Draw(engine::RenderFrame& frame, const engine::UIRect& rect, float pixelScale,
                          float alpha) const {
    // With an angle of 90, an orbit of 10 and a pixelScale of 2, the shift is (-20, 0): the
    // picture moves 20 pixels left.
    const float turn = glm::radians(Angle());
    // Screen y runs down, so "up" at a counter-clockwise turn is (-sin, -cos).
    const glm::vec2 shift = glm::vec2(-std::sin(turn), -std::cos(turn)) * orbit * pixelScale;
    engine::UIRect moved = rect;
    moved.min += shift;
    const size_t before = frame.Overlay.size();
    engine::UIImage::Draw(frame, moved, pixelScale, alpha);
    // When the base draw adds nothing, back() would be some earlier entry, and that one must not
    // be turned.
    if (frame.Overlay.size() == before) return;
    if (auto* quad = std::get_if<engine::OverlayQuad>(&frame.Overlay.back())) {
        // The overlay turns clockwise on screen.
        quad->Rotation = -glm::radians(Angle() + angleOffset);
    }
}

void UIRotatedImage::DescribeFields(engine::FieldSet& f) {
    engine::UIImage::DescribeFields(f);
    f.Field("Orbit", &UIRotatedImage::orbit).Field("AngleOffset", &UIRotatedImage::angleOffset);
}

}  // namespace game
