/*
 * Settles a render target's final size and prepares the colour texture that stands for it.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
int32_t ClampSize(int32_t size, const std::string& name, const char* side) {
    const int32_t clamped = std::clamp(size, 1, RenderTarget::MaxSize);
    if (clamped != size)
        Log::Warning("RenderTarget \"", name, "\": ", side, " ", size, " clamped to ", clamped);
    return clamped;
}
}  // namespace

RenderTarget::RenderTarget(const RenderTargetDescription& description, std::string name)
    : _description(description), _color(std::make_shared<Texture>()) {
    // Replaces the raw sizes copied above, so the description and the texture's size agree: a
    // width of 0 becomes 1 and 9000 becomes 8192.
    _description.Width = ClampSize(description.Width, name, "width");
    _description.Height = ClampSize(description.Height, name, "height");
    _color->_renderTarget = true;
    _color->_targetSize = {_description.Width, _description.Height};
    _color->Filter = _description.Filter;
    _color->Wrap = _description.Wrap;
    // Moved last, because both ClampSize calls need the name for their warnings.
    _color->Name = std::move(name);
}

}  // namespace engine
