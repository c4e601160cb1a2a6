#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

// Draws RenderFrames. A device is made for one output (a window's GL context,
// or nothing at all) and used from the thread that made it.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;

    // Draws the frame into the output at the camera's viewport size. Everything
    // the frame refers to must stay alive until this returns.
    virtual void Render(const RenderFrame& frame) = 0;
    // Waits until the GPU has finished the frames handed over (timings, read-backs).
    virtual void Finish() = 0;
    // Counts of the last Render.
    virtual const RenderStats& Stats() const = 0;
    // A copy of what the target holds, top row first, alpha kept; transparent
    // black where nothing was drawn yet. Waits for the GPU.
    virtual Image ReadPixels(const RenderTarget& target) = 0;
};

}  // namespace engine
