#include "engine/render/null/NullRenderDevice.h"

namespace engine {

void NullRenderDevice::Render(const RenderFrame& frame) {
    _planner.Build(frame, _plan);
    const uint64_t frames = _stats.Frames + 1;
    _stats = RenderStats{};
    _stats.Frames = frames;
    _stats.DrawCalls = static_cast<uint32_t>(_plan.Draws.size());
    _stats.Triangles = _plan.Triangles();
    for (const PlannedDraw& d : _plan.Draws) {
        if (d.Source == DrawSource::Mesh) _stats.Instances += d.InstanceCount;
    }
    _stats.Culled = _plan.Culled;
    _stats.Skipped = _plan.Skipped;
}

}  // namespace engine
