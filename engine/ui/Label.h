/*
 * Holds a string and its text style in public fields, to be drawn as one graphic in a rectangle.
 */
#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class VerticalAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };

// Text in a rectangle. Size is in canvas units; outline width too.
class UILabel : public Graphic {
public:
    std::string text;
    float fontSize = 32.0f;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    // Text starts out of raycasts, so a touch on it can reach the blocking graphic drawn beneath.
    UILabel() { raycastTarget = false; }
    void SetText(std::string t) { text = std::move(t); }
    void Draw(RenderFrame& frame, const UIRect& rect, float pixelScale, float alpha) const override;
    static void DescribeFields(FieldSet& f);
};

}  // namespace engine
