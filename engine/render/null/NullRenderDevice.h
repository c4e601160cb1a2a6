#pragma once

#include "engine/render/FramePlanner.h"
#include "engine/render/IRenderDevice.h"

namespace engine {

// The headless device: plans each frame exactly as the GL device does and
// counts the draw calls it would make, drawing nothing.
class NullRenderDevice : public IRenderDevice {
public:
    void Render(const RenderFrame& frame) override;
    void Finish() override {}
    const RenderStats& Stats() const override { return _stats; }

    // The draw calls of the last frame, for tests that look closer than Stats().
    const FramePlan& LastPlan() const { return _plan; }

private:
    FramePlanner _planner;
    FramePlan _plan;
    RenderStats _stats;
};

}  // namespace engine
