/*
 * Copies a frame's camera, light and opaque draws into another, which must be a different frame
 * because its lists are emptied before the source is read.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {
bool InMask(uint32_t mask, int32_t layer) {
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. A layer outside 0 to 31 is in no mask.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Items and instanced draws without a material are plain lit, which is opaque.
bool Opaque(const Material* material, bool nullIsOpaque) {
    return material ? !material->IsTransparent() : nullIsOpaque;
}
}  // namespace

void RenderPass::CopyOpaque(const RenderFrame& source, uint32_t layerMask, RenderFrame& out) {
    out.Clear();
    out.ViewCamera = source.ViewCamera;
    // Narrows the camera's mask instead of replacing it, so layers it already hides stay hidden:
    // 0110 with 0011 leaves 0010.
    out.ViewCamera.CullingMask &= layerMask;
    out.LightDirection = source.LightDirection;
    out.LightColor = source.LightColor;
    out.AmbientColor = source.AmbientColor;
    out.ShadowColor = source.ShadowColor;
    out.Globals = source.Globals;
    for (const DrawItem& item : source.Items) {
        if (InMask(layerMask, item.Layer) && Opaque(item.Material, true)) out.Items.push_back(item);
    }
    for (const InstancedDraw& draw : source.Instanced) {
        if (InMask(layerMask, draw.Layer) && Opaque(draw.Material, true))
            out.Instanced.push_back(draw);
    }
    for (const ParticleDraw& draw : source.Particles) {
        if (InMask(layerMask, draw.Layer) && Opaque(draw.Material, false))
            out.Particles.push_back(draw);
    }
    for (const LineDraw& line : source.Lines) {
        if (InMask(layerMask, line.Layer) && Opaque(line.Material, false))
            out.Lines.push_back(line);
    }
}

}  // namespace engine
