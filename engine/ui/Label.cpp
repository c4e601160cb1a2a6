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
    glm::vec2 measured(0.0f, size);
    if (auto font = Font::Default()) measured = font->Measure(text, size);
    glm::vec2 pos = rect.min;
    if (align == TextAlign::Center) pos.x = rect.center().x;
    if (align == TextAlign::Right) pos.x = rect.max().x;
    if (verticalAlign == VerticalAlign::Middle) pos.y = rect.center().y - measured.y * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) pos.y = rect.max().y - measured.y;
    OverlayText& t = frame.DrawText(text, pos, size, c, align);
    t.OutlineWidth = outlineWidth * pixelScale;
    t.OutlineColor = outlineColor;
    t.OutlineColor.w *= alpha;
    t.Layer = object().layer();
}

void UILabel::DescribeFields(FieldSet& f) {
    Graphic::DescribeFields(f);
    f.Field("Text", &UILabel::text)
        .Field("FontSize", &UILabel::fontSize)
        .Field("OutlineColor", &UILabel::outlineColor)
        .Field("OutlineWidth", &UILabel::outlineWidth)
        .Custom("Align", [](Component& c, const nlohmann::json& j, LoadContext&) {
            std::string m = j.is_string() ? j.get<std::string>() : "";
            auto& l = static_cast<UILabel&>(c);
            if (m == "Left") l.align = TextAlign::Left;
            else if (m == "Center") l.align = TextAlign::Center;
            else if (m == "Right") l.align = TextAlign::Right;
            else throw DataError("expected Left, Center or Right");
        })
        .Custom("VerticalAlign", [](Component& c, const nlohmann::json& j, LoadContext&) {
            std::string m = j.is_string() ? j.get<std::string>() : "";
            auto& l = static_cast<UILabel&>(c);
            if (m == "Top") l.verticalAlign = VerticalAlign::Top;
            else if (m == "Middle") l.verticalAlign = VerticalAlign::Middle;
            else if (m == "Bottom") l.verticalAlign = VerticalAlign::Bottom;
            else throw DataError("expected Top, Middle or Bottom");
        });
}

ENGINE_REGISTER_COMPONENT(UILabel, "Label");

}  // namespace engine
