#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawItems.h"
#include "engine/render/FramePlan.h"

#include <vector>

namespace engine {

// Lays out the screen overlay, in listed order, into overlay vertices and as
// few draw calls as the order allows: a call ends only where a quad needs a
// different texture or a label a different font than the call already uses.
class OverlayBuilder {
public:
    static void Build(const std::vector<OverlayItem>& items, const Camera& camera, FramePlan& plan);

    // The part of a quad a fill shows, as a polygon around the quad's centre
    // (pixels, y down; a fan from the first point). Empty when nothing shows.
    static std::vector<glm::vec2> FillPolygon(glm::vec2 half, FillMethod fill, float amount, bool fromEnd);
};

}  // namespace engine
