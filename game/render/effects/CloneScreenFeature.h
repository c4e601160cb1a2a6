#pragma once

#include "game/render/effects/CloneScreenPass.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderSystem;
}  // namespace engine

namespace game {

// Adds a CloneScreenPass to every render of the running RenderSystem while
// enabled: a small copy of the chosen layers that shaders sample as
// "_LowResScreen". The target (_texWidth x _texHeight, RGBA8, no depth,
// point-filtered, repeating, named rtName) is made when the component wakes
// and released, with the global that points at it, when it is destroyed.
// Without a RenderSystem (headless) it only holds its target.
class CloneScreenFeature : public engine::Component {
public:
    std::string rtName = "_LowResScreen";

    engine::RenderTarget* LowResScreen() const { return _lowResScreen.get(); }
    CloneScreenPass* CopyScreen() const { return _copyScreen.get(); }
    uint32_t LayerMaskBits() const;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RenderPassEvent _renderPassEvent = engine::RenderPassEvent::BeforeRendering;
    std::vector<int> _layerMask;  // layers 0..31
    int _texWidth = 64;
    int _texHeight = 128;

    std::shared_ptr<engine::RenderTarget> _lowResScreen;
    std::unique_ptr<CloneScreenPass> _copyScreen;
    engine::RenderSystem* _registeredWith = nullptr;
};

}  // namespace game
