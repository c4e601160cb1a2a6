#pragma once

#include "engine/core/Fwd.h"

#include <cstdint>

namespace engine {

// When in a camera's render an extra pass runs: before the camera's frame is
// drawn (that frame's draws already see what the pass publishes) or after it
// (they see it from the next frame on).
enum class RenderPassEvent : int32_t { BeforeRendering = 0, AfterRendering = 1 };

// Extra drawing done once per camera render, registered with
// RenderSystem::AddPass (the pass stays owned by whoever registered it and
// must be removed before it goes). A pass usually draws a frame of its own
// into a render target and publishes the result through the globals.
class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent Event = RenderPassEvent::BeforeRendering;

    // `frame` is the camera's frame, complete; what it refers to lives until
    // Execute returns. Passes run in the order they were added.
    virtual void Execute(const RenderFrame& frame, IRenderDevice& device,
                         ShaderGlobals& globals) = 0;

    // Fills `out` with the opaque draws of `source` whose layer is in
    // `layerMask` (bit n: layer n), with its camera, light and globals.
    // Blended draws, ground shapes, shadows and the overlay are left out, as
    // are particles and lines without an opaque material of their own. The
    // target and clear settings of `out` are kept.
    static void CopyOpaque(const RenderFrame& source, uint32_t layerMask, RenderFrame& out);
};

}  // namespace engine
