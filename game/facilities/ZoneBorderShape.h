#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/RenderContributor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>

namespace game {

enum class eZoneShape : int32_t { Ring = 0, RoundedRect = 1 };
const char* ToString(eZoneShape value);
bool TryParse(std::string_view text, eZoneShape& out);

// A flat shape on the ground at this object (a zone's border or outline):
// a ring of Radius, or a rectangle of Size with rounded corners of Radius.
// The object's transform places, turns and scales it, so tweens of the
// object's scale grow and shrink it. Drawn with all ground shapes of the frame.
class ZoneBorderShape : public engine::RenderContributor {
public:
    // Read and tweened as a colour (TweenExtensions::DoSetColor).
    glm::vec4 color{1.0f};
    void SetColor(const glm::vec4& c) { color = c; }

    eZoneShape shape = eZoneShape::RoundedRect;
    glm::vec2 size{2.0f, 2.0f};
    float radius = 0.35f;
    float thickness = 0.12f;
    bool filled = false;

    void Contribute(engine::RenderFrame& frame) override;

    static void DescribeFields(engine::FieldSet& f);
};

}  // namespace game
