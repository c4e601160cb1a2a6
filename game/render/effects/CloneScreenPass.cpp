/*
 * Redraws part of the camera's frame into a target shared with the pass's owner, then publishes
 * the result for shaders.
 */
#include "game/render/effects/CloneScreenPass.h"

#include "engine/render/Color.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderGlobals.h"

namespace game {

constinit const int32_t CloneScreenPass::LowResTexture =
    engine::Material::PropertyId("_LowResScreen");

CloneScreenPass::CloneScreenPass(std::shared_ptr<engine::RenderTarget> target, uint32_t layerMask)
    : _target(std::move(target)), _layerMask(layerMask) {}

void CloneScreenPass::Execute(const engine::RenderFrame& frame, engine::IRenderDevice& device,
                              engine::ShaderGlobals& globals) {
    engine::RenderPass::CopyOpaque(frame, _layerMask, _frame);
    // Set after the copy, so these values win over anything CopyOpaque put there.
    _frame.Target = _target.get();
    _frame.ClearColor = engine::Color::Clear;
    _frame.ClearBeforeDrawing = true;
    device.Render(_frame);
    // Follows Render, so the published texture already has this frame's draws submitted.
    globals.SetTexture(LowResTexture, _target->ColorTexture());
}

}  // namespace game
