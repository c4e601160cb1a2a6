#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// What a render target is made of. Colour is always RGBA8; Depth adds a depth
// buffer (without one, draws into the target overwrite in drawing order).
struct RenderTargetDescription {
    int32_t Width = 1;
    int32_t Height = 1;
    bool Depth = false;
    TextureFilter Filter = TextureFilter::Linear;
    TextureWrap Wrap = TextureWrap::Clamp;

    bool operator==(const RenderTargetDescription&) const = default;
};

// An off-screen picture that frames can be drawn into (RenderFrame::Target)
// and that materials and UI images sample through ColorTexture(). The device
// makes the GPU copy when the target is first drawn into and lets it go once
// the colour texture is gone, so whoever still samples it keeps it alive.
// Until it is first drawn into, a target reads as transparent black.
//
// Textures and targets share one orientation: v = 0 (and read-back row 0) is
// the top row of the picture.
class RenderTarget {
public:
    // Sizes are clamped to 1..MaxSize (with a warning naming the target).
    static constexpr int32_t MaxSize = 8192;

    explicit RenderTarget(const RenderTargetDescription& description, std::string name = {});
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    const RenderTargetDescription& Description() const { return _description; }
    int32_t Width() const { return _description.Width; }
    int32_t Height() const { return _description.Height; }
    bool HasDepth() const { return _description.Depth; }
    const std::string& Name() const { return _color->Name; }

    // The texture that samples this target; its id is the target's identity.
    std::shared_ptr<const Texture> ColorTexture() const { return _color; }
    uint64_t Id() const { return _color->Id(); }

private:
    RenderTargetDescription _description;
    std::shared_ptr<Texture> _color;
};

}  // namespace engine
