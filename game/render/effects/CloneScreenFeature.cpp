/*
 * Owns a low-resolution target and the pass that fills it, and ties both to the component's life
 * cycle. Awake builds them from the fields, OnEnable lends the pass to the renderer as a raw
 * pointer, and OnDisable takes it back. OnDestroy must therefore unregister before it frees the
 * pass.
 */
#include "game/render/effects/CloneScreenFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"

namespace game {

// Layers 0 and 3 give binary 1001, which is 9. Repeated layers change nothing, and an empty list
// gives 0. The range check also prevents shifts by 32 or more, which are undefined.
uint32_t CloneScreenFeature::LayerMaskBits() const {
    uint32_t bits = 0;
    for (int layer : _layerMask) {
        if (layer >= 0 && layer < 32) bits |= 1u << static_cast<uint32_t>(layer);
    }
    return bits;
}

void CloneScreenFeature::Awake() {
    for (int layer : _layerMask) {
        if (layer < 0 || layer >= 32)
            engine::Log::Warning(object().name(), ": layer ", layer, " is not 0..31; left out");
    }
    engine::RenderTargetDescription description;
    description.Width = _texWidth;
    description.Height = _texHeight;
    description.Filter = engine::TextureFilter::Nearest;
    description.Wrap = engine::TextureWrap::Repeat;
    _lowResScreen = std::make_shared<engine::RenderTarget>(description, rtName);
    // The mask is passed by value, so later edits of _layerMask do not reach the pass.
    _copyScreen = std::make_unique<CloneScreenPass>(_lowResScreen, LayerMaskBits());
    _copyScreen->Event = _renderPassEvent;
}

void CloneScreenFeature::OnEnable() {
    _registeredWith = engine::RenderSystem::Current();
    if (_registeredWith && _copyScreen) _registeredWith->AddPass(_copyScreen.get());
}

void CloneScreenFeature::OnDisable() {
    // Only while that renderer still runs: it may have gone before this component.
    if (_registeredWith && _registeredWith == engine::RenderSystem::Current())
        _registeredWith->RemovePass(_copyScreen.get());
    // Makes a second call harmless, which matters because OnDestroy calls OnDisable again.
    _registeredWith = nullptr;
}

void CloneScreenFeature::OnDestroy() {
    OnDisable();
    // Shaders must not keep sampling a target that is gone.
    if (engine::RenderSystem* renderer = engine::RenderSystem::Current()) {
        engine::ShaderGlobals& globals = renderer->globals();
        // Another feature may have published its own target under this name since; the global is
        // removed only if it still holds ours.
        if (_lowResScreen && globals.FindTexture(CloneScreenPass::LowResTexture) ==
                                 _lowResScreen->ColorTexture().get()) {
            globals.Remove(CloneScreenPass::LowResTexture);
        }
    }
    _copyScreen.reset();
    _lowResScreen.reset();
}

void CloneScreenFeature::DescribeFields(engine::FieldSet& f) {
    f.Choice("RenderPassEvent", &CloneScreenFeature::_renderPassEvent,
             {{"BeforeRendering", engine::RenderPassEvent::BeforeRendering},
              {"AfterRendering", engine::RenderPassEvent::AfterRendering}})
        .Field("LayerMask", &CloneScreenFeature::_layerMask)
        .Field("TexWidth", &CloneScreenFeature::_texWidth)
        .Field("TexHeight", &CloneScreenFeature::_texHeight)
        .Field("RtName", &CloneScreenFeature::rtName);
}

}  // namespace game
