/*
 * Places a label's text in its rectangle and queues it as overlay text. Draw() turns canvas units
 * into pixels, measures the text for vertical placement and leaves horizontal alignment to
 * DrawText().
 */
#include "engine/ui/Label.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void UILabel::Draw(RenderFrame& frame, const UIRect& rect, float pixelScale, float alpha) const {
    glm::vec4 c = color;
    c.w *= alpha;
    if (c.w <= 0.001f || text.empty()) return;
    float size = fontSize * pixelScale;
    if (size < 1.0f) return;
    // Without a default font, one line of the font's size stands in for the measured height.
    glm::vec2 measured(0.0f, size);
    if (auto font = Font::Default()) measured = font->Measure(text, size);
    glm::vec2 pos = rect.min;
    // x is an anchor rather than a left edge, so it must agree with the `align` passed to
    // DrawText().
    if (align == TextAlign::Center) pos.x = rect.center().x;
    if (align == TextAlign::Right) pos.x = rect.max().x;
    // With a centre at y 130 and text 20 high, the text starts at 120.
    if (verticalAlign == VerticalAlign::Middle) pos.y = rect.center().y - measured.y * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) pos.y = rect.max().y - measured.y;
    OverlayText& t = frame.DrawText(text, pos, size, c, align);
    t.OutlineWidth = outlineWidth * pixelScale;
    t.OutlineColor = outlineColor;
    // The outline has its own opacity, so it must be faded separately or it would outlast the
    // letters.
    t.OutlineColor.w *= alpha;
    t.Layer = object().layer();
}

void UILabel::DescribeFields(FieldSet& f) {
    Graphic::DescribeFields(f);
    f.Field("Text", &UILabel::text)
        .Field("FontSize", &UILabel::fontSize)
        .Field("OutlineColor", &UILabel::outlineColor)
        .Field("OutlineWidth", &UILabel::outlineWidth)
        .Choice(
            "Align", &UILabel::align,
            {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}})
        .Choice("VerticalAlign", &UILabel::verticalAlign,
                {{"Top", VerticalAlign::Top},
                 {"Middle", VerticalAlign::Middle},
                 {"Bottom", VerticalAlign::Bottom}});
}

}  // namespace engine
