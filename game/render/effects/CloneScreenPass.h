#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>

namespace game {

// Once per camera render: draws the camera's opaque draws on the layers of
// the mask, as the camera sorts them, into the target (cleared to transparent
// black first), then publishes the target to every shader as the global
// texture "_LowResScreen". Our materials have one pass each, so every opaque
// material on those layers is drawn.
class CloneScreenPass : public engine::RenderPass {
public:
    static const int32_t LowResTexture;

    CloneScreenPass(std::shared_ptr<engine::RenderTarget> target, uint32_t layerMask);

    void Execute(const engine::RenderFrame& frame, engine::IRenderDevice& device,
                 engine::ShaderGlobals& globals) override;

    const engine::RenderTarget& Target() const { return *_target; }
    uint32_t LayerMask() const { return _layerMask; }

private:
    std::shared_ptr<engine::RenderTarget> _target;
    uint32_t _layerMask;
    engine::RenderFrame _frame;  // kept so its lists keep their room between frames
};

}  // namespace game
