#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Color.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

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
      _pixels(other._pixels) {}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        Filter = other.Filter;
        Wrap = other.Wrap;
        Mipmaps = other.Mipmaps;
        Name = other.Name;
        _pixels = other._pixels;
        ++_version;
    }
    return *this;
}

void Texture::SetPixels(Image pixels) {
    _pixels = std::move(pixels);
    ++_version;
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
        float a = SmoothStep(0.0f, 0.3f, v) * SmoothStep(1.0f, 0.7f, v);
        for (int32_t x = 0; x < 4; ++x) image.SetPixel(x, y, Color::Pack({1.0f, 1.0f, 1.0f, a}));
    }
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->Wrap = TextureWrap::Repeat;
    return texture;
}

}  // namespace engine
