#pragma once

#include "engine/render/FramePlanner.h"
#include "engine/render/IRenderDevice.h"

#include <memory>
#include <unordered_map>

namespace engine {

// The headless device: plans each frame exactly as the GL device does and
// counts the draw calls it would make, drawing nothing. It cannot run
// shaders, so a frame drawn into a render target fills the target with the
// frame's clear colour (or leaves it as it was when ClearBeforeDrawing is
// false), and ReadPixels returns those pixels.
class NullRenderDevice : public IRenderDevice {
public:
    void Render(const RenderFrame& frame) override;
    void Finish() override {}
    const RenderStats& Stats() const override { return _stats; }
    Image ReadPixels(const RenderTarget& target) override;

    // The draw calls of the last frame, for tests that look closer than Stats().
    const FramePlan& LastPlan() const { return _plan; }

private:
    struct TargetPixels {
        std::weak_ptr<const Texture> Owner;
        Image Pixels;
    };
    void DrawInto(const RenderTarget& target, const RenderFrame& frame);

    FramePlanner _planner;
    FramePlan _plan;
    RenderStats _stats;
    std::unordered_map<uint64_t, TargetPixels> _targets;
};

}  // namespace engine
