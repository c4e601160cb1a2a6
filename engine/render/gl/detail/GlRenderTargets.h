#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// The GPU side of render targets: a framebuffer with an RGBA8 colour texture
// (and a depth buffer when asked for) per target, made the first time a frame
// is drawn into it and let go once the target's colour texture is gone.
// Needs the device's GL context current for every call, the destructor included.
class GlRenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    // Binds the target's framebuffer for drawing; false (and logged once)
    // when GL refuses to make it, leaving the previous framebuffer bound.
    bool BindForDrawing(const RenderTarget& target);
    // The GL colour texture of a target's colour texture; a 1x1 transparent
    // black texture while the target has never been drawn into.
    unsigned int ColorTexture(const Texture& targetTexture);
    // The target's pixels, top row first; transparent black when never drawn.
    Image Read(const RenderTarget& target);

    // A 1x1 transparent black texture, for what cannot be sampled.
    unsigned int Blank();

    // Lets go of targets whose colour texture no longer exists.
    void Sweep();

private:
    struct GpuTarget {
        std::weak_ptr<const Texture> Owner;
        unsigned int Framebuffer = 0;
        unsigned int Color = 0;
        unsigned int Depth = 0;
        glm::ivec2 Size{0};
        bool Failed = false;
    };
    GpuTarget* Find(uint64_t id);
    GpuTarget* Make(const RenderTarget& target);
    static void Delete(GpuTarget& t);

    std::unordered_map<uint64_t, GpuTarget> _targets;
    unsigned int _blank = 0;
};

}  // namespace engine
