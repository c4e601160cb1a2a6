/*
 * Turns each frame into a plan, takes the statistics from that plan, and keeps one CPU image per
 * render target id for reading back.
 */
#include "engine/render/null/NullRenderDevice.h"

#include "engine/render/RenderTarget.h"

namespace engine {

void NullRenderDevice::Render(const RenderFrame& frame) {
    _planner.Build(frame, _plan);
    // Carried across the reset below; the other figures describe this frame alone.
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
    // The map holds colour textures weakly, so it never keeps one alive; entries whose texture is
    // gone are dropped here.
    std::erase_if(_targets, [](const auto& entry) { return entry.second.Owner.expired(); });
    if (frame.Target) DrawInto(*frame.Target, frame);
}

void NullRenderDevice::DrawInto(const RenderTarget& target, const RenderFrame& frame) {
    TargetPixels& stored = _targets[target.Id()];
    stored.Owner = target.ColorTexture();
    // Gives a first draw without clearing an all-zero image to keep.
    if (stored.Pixels.Empty()) stored.Pixels = Image(target.Width(), target.Height(), 0u);
    if (frame.ClearBeforeDrawing)
        stored.Pixels = Image(target.Width(), target.Height(), Color::Pack(frame.ClearColor));
}

Image NullRenderDevice::ReadPixels(const RenderTarget& target) {
    auto it = _targets.find(target.Id());
    if (it == _targets.end()) return Image(target.Width(), target.Height(), 0u);
    return it->second.Pixels;
}

}  // namespace engine
