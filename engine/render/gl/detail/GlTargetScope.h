#pragma once

#include "engine/core/Fwd.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

class GlResourceCache;
struct FramePlan;

// Points one Render at a render target for as long as it lives, then puts
// back the framebuffer that was bound before. Nothing happens for no target.
//
// Targets are drawn upside down (clip y flipped, clockwise front faces) so
// that GL's row 0 of a target is the top of its picture, as it is for every
// texture uploaded from an Image: sampling and reading back need no flip.
class GlTargetScope {
public:
    GlTargetScope(GlResourceCache& cache, const RenderTarget* target);
    ~GlTargetScope();
    GlTargetScope(const GlTargetScope&) = delete;
    GlTargetScope& operator=(const GlTargetScope&) = delete;

    // The target could not be bound: draw nothing (the window must not get it).
    bool Failed = false;

    // Goes in front of the view-projection.
    glm::mat4 Flip() const;
    // The overlay's pixel positions, mirrored within the camera's viewport.
    void FlipOverlay(FramePlan& plan, glm::ivec2 viewport) const;

private:
    GlResourceCache& _cache;
    bool _active = false;
    int _previousFramebuffer = 0;
};

}  // namespace engine
