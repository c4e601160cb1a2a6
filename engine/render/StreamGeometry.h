#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawItems.h"
#include "engine/render/FramePlan.h"

namespace engine {

// Geometry made afresh each frame into a plan's stream lists: blob shadows,
// ground shapes and camera-facing ribbons. A ribbon's v texture coordinate runs
// across it (0 at one edge, 1 at the other) so the soft-edge texture
// anti-aliases its borders. A ground shape is one quad whose outline the Shape
// shader finds per pixel: two triangles however round it is.
class StreamGeometry {
public:
    static void AppendShadow(const BlobShadow& shadow, const glm::vec4& shadowColor,
                             FramePlan& plan);
    static void AppendShape(const ShapeDraw& shape, FramePlan& plan);
    static void AppendRibbon(const LineDraw& line, const Camera& camera, FramePlan& plan);
};

}  // namespace engine
