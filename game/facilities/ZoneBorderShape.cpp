/*
 * Turns a zone's ground shape into one draw entry per frame and converts its kind to and from
 * text. Contribute copies the current fields and transform each time, so a tweened colour or scale
 * shows in the next frame drawn.
 */
#include "game/facilities/ZoneBorderShape.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderFrame.h"

#include <cmath>

namespace game {

const char* ToString(eZoneShape value) {
    switch (value) {
        case eZoneShape::Ring:
            return "Ring";
        case eZoneShape::RoundedRect:
            return "RoundedRect";
    }
    // Reached only by a value outside the enum; TryParse refuses this empty text.
    return "";
}

// Matches exact, case-sensitive names and leaves out untouched when it returns false.
bool TryParse(std::string_view text, eZoneShape& out) {
    if (text == "Ring") {
        out = eZoneShape::Ring;
    } else if (text == "RoundedRect") {
        out = eZoneShape::RoundedRect;
    } else {
        return false;
    }
    return true;
}

void ZoneBorderShape::DescribeFields(engine::FieldSet& f) {
    f.Field("Color", &ZoneBorderShape::color);
    f.Field("Shape", &ZoneBorderShape::shape);
    f.Field("Size", &ZoneBorderShape::size);
    f.Field("Radius", &ZoneBorderShape::radius);
    f.Field("Thickness", &ZoneBorderShape::thickness);
    f.Field("Filled", &ZoneBorderShape::filled);
}

void ZoneBorderShape::Contribute(engine::RenderFrame& frame) {
    // A shape shrunk to nothing (a locked zone, a hidden outline) adds no geometry.
    const glm::vec3 scale = transform().lossyScale();
    // Only x and z count because the shape lies flat; a zero y scale does not hide it.
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.z) < 1e-4f) return;
    engine::ShapeDraw& draw = frame.Shapes.emplace_back();
    draw.Kind =
        shape == eZoneShape::Ring ? engine::ShapeKind::Ring : engine::ShapeKind::RoundedRect;
    draw.Transform = transform().localToWorldMatrix();
    draw.Radius = radius;
    draw.Size = size;
    draw.Thickness = thickness;
    draw.Filled = filled;
    draw.Color = color;
    draw.Layer = object().layer();
}

}  // namespace game
