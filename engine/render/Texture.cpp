/*
 * Holds a texture's pixels on the CPU side, either as an RGBA image or as one alpha byte a pixel,
 * and builds a few simple textures in code. Changing the contents through SetPixels, SetAlpha or
 * assignment raises the version while the id stays, which tells a device to refresh its copy. Each
 * of the two setters empties the other form of storage, so the size queries know which one to
 * read.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Color.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// The counter is atomic, so textures made on several threads at once still get different ids.
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The edges may run downwards but must differ: with edges 1 and 0.7, x = 0.85 gives t = 0.5 and a
// result of 0.5.
float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

Texture::Texture() : _id(NextId()) {}
Texture::Texture(Image pixels) : _id(NextId()), _pixels(std::move(pixels)) {}

// A copy is another texture with its own GPU copy.
Texture::Texture(const Texture& other)
    : Filter(other.Filter),
      Wrap(other.Wrap),
      Mipmaps(other.Mipmaps),
      Name(other.Name),
      _id(NextId()),
      _pixels(other._pixels),
      _alpha(other._alpha),
      _alphaSize(other._alphaSize) {}

// Keeps this texture's own id and raises the version, so a GPU copy cached by id is refreshed.
// Self-assignment changes nothing, the version included.
Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        Filter = other.Filter;
        Wrap = other.Wrap;
        Mipmaps = other.Mipmaps;
        Name = other.Name;
        _pixels = other._pixels;
        _alpha = other._alpha;
        _alphaSize = other._alphaSize;
        ++_version;
    }
    return *this;
}

int32_t Texture::Width() const {
    if (_renderTarget) return _targetSize.x;
    return IsAlphaOnly() ? _alphaSize.x : _pixels.Width();
}

int32_t Texture::Height() const {
    if (_renderTarget) return _targetSize.y;
    return IsAlphaOnly() ? _alphaSize.y : _pixels.Height();
}

// Zeroing the alpha size is what makes IsAlphaOnly() false again.
void Texture::SetPixels(Image pixels) {
    _pixels = std::move(pixels);
    _alpha.clear();
    _alpha.shrink_to_fit();
    _alphaSize = glm::ivec2(0);
    ++_version;
}

// The byte count must match exactly: 4x2 takes 8 bytes. On a mismatch the texture ends up empty,
// and the version still moves.
void Texture::SetAlpha(int32_t width, int32_t height, std::vector<uint8_t> alpha) {
    _pixels = Image();
    const bool fits = width > 0 && height > 0 &&
                      alpha.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!fits) {
        Log::Error("Texture: ", alpha.size(), " alpha bytes do not fill ", width, "x", height);
        alpha.clear();
    }
    _alpha = std::move(alpha);
    _alphaSize = fits ? glm::ivec2(width, height) : glm::ivec2(0);
    ++_version;
}

// Rows are stored one after another, so in a texture 10 wide the pixel (3, 2) is byte 23.
uint8_t Texture::AlphaAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _alphaSize.x || y >= _alphaSize.y) return 0;
    return _alpha[static_cast<size_t>(y) * static_cast<size_t>(_alphaSize.x) +
                  static_cast<size_t>(x)];
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    auto image = Image::LoadPng(path);
    if (!image) {
        Log::Error("Texture: cannot read PNG ", path);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*image));
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& color, int32_t size) {
    size = std::max(size, 1);
    return std::make_shared<Texture>(Image(size, size, Color::Pack(color)));
}

std::shared_ptr<Texture> Texture::SoftDisc(int32_t size) {
    size = std::max(size, 4);
    Image image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Measured from the pixel's centre, in units of the radius: at size 4, x = 0 gives
            // -0.75.
            float dx = (static_cast<float>(x) + 0.5f - half) / half;
            float dy = (static_cast<float>(y) + 0.5f - half) / half;
            float r = std::sqrt(dx * dx + dy * dy);
            // Squared falloff reads as a contact shadow: dense near the middle, no hard rim.
            float a = 1.0f - SmoothStep(0.25f, 1.0f, r);
            image.SetPixel(x, y, Color::Pack({1.0f, 1.0f, 1.0f, a * a}));
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::SoftEdge(int32_t size) {
    size = std::max(size, 4);
    Image image(4, size);
    for (int32_t y = 0; y < size; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        // Solid from v = 0.3 to 0.7. With 4 rows the alphas are about 0.38, 1, 1 and 0.38.
        float a = SmoothStep(0.0f, 0.3f, v) * SmoothStep(1.0f, 0.7f, v);
        for (int32_t x = 0; x < 4; ++x) image.SetPixel(x, y, Color::Pack({1.0f, 1.0f, 1.0f, a}));
    }
    auto texture = std::make_shared<Texture>(std::move(image));
    // Lets u run past 1 along a long ribbon.
    texture->Wrap = TextureWrap::Repeat;
    return texture;
}

}  // namespace engine
