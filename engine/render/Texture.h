#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter : int32_t { Linear = 0, Nearest = 1 };
enum class TextureWrap : int32_t { Clamp = 0, Repeat = 1 };

// An RGBA8 image (or one alpha byte a pixel, see SetAlpha) the renderer uploads
// on first use. The id is unique for the life of the process (never reused), so
// a device may cache the GPU copy by id and refresh it whenever Version() moves on.
class Texture {
public:
    Texture();
    explicit Texture(Image pixels);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }

    // Empty for an alpha-only texture (see SetAlpha) and for a render target.
    const Image& Pixels() const { return _pixels; }
    int32_t Width() const;
    int32_t Height() const;

    // The colour buffer of a RenderTarget (only RenderTarget makes these):
    // devices sample the target's GPU colour and Pixels() stays empty. A copy
    // is an ordinary, empty texture.
    bool IsRenderTarget() const { return _renderTarget; }

    // Replaces the pixels; the GPU copy is refreshed before the next draw.
    void SetPixels(Image pixels);
    // A white texture with one byte of alpha a pixel, rows top to bottom: a
    // distance atlas holds nothing else, and this keeps a quarter of the
    // bytes of an RGBA image, here and in the device. Replaces the pixels.
    // Devices store it as a single channel, which only the text shader reads.
    void SetAlpha(int32_t width, int32_t height, std::vector<uint8_t> alpha);
    bool IsAlphaOnly() const { return _alphaSize.x > 0; }
    const std::vector<uint8_t>& Alpha() const { return _alpha; }
    // The alpha of a pixel of an alpha-only texture; out of range reads 0.
    uint8_t AlphaAt(int32_t x, int32_t y) const;

    // Call after editing pixels in place through EditPixels().
    Image& EditPixels() { return _pixels; }
    void MarkChanged() { ++_version; }

    TextureFilter Filter = TextureFilter::Linear;
    TextureWrap Wrap = TextureWrap::Clamp;
    bool Mipmaps = false;
    // For logs and tools; nothing looks textures up by name.
    std::string Name;

    // A missing or unreadable file gives nullptr and a logged error.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);

    static std::shared_ptr<Texture> Solid(const glm::vec4& color, int32_t size = 1);
    // A round spot, opaque in the middle and fading to clear at the rim: blob
    // shadows, soft particles.
    static std::shared_ptr<Texture> SoftDisc(int32_t size = 64);
    // White across, alpha rising from clear at v = 0 to solid around v = 0.5 and
    // back: gives ribbons and ground outlines anti-aliased edges.
    static std::shared_ptr<Texture> SoftEdge(int32_t size = 32);

private:
    friend class RenderTarget;

    uint64_t _id;
    uint64_t _version = 1;
    Image _pixels;
    std::vector<uint8_t> _alpha;
    glm::ivec2 _alphaSize{0};
    bool _renderTarget = false;
    glm::ivec2 _targetSize{0};
};

}  // namespace engine
