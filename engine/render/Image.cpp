/*
 * Holds an RGBA8 picture as one tightly packed byte array, edits it by pixel or by row, and moves
 * it to and from PNG files through stb. Pixel access and file output rely on the byte array
 * matching width times height times four, which the filling constructor sets up. Loading goes
 * through that same constructor and then overwrites the fill.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int32_t width, int32_t height, uint32_t fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    // Widening to size_t before multiplying keeps large pictures from overflowing 32-bit
    // arithmetic.
    _bytes.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (size_t i = 0; i < _bytes.size(); i += 4) std::memcpy(&_bytes[i], &fill, 4);
}

// In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
uint32_t Image::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    uint32_t v = 0;
    std::memcpy(&v, &_bytes[(static_cast<size_t>(y) * _width + x) * 4], 4);
    return v;
}

void Image::SetPixel(int32_t x, int32_t y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::memcpy(&_bytes[(static_cast<size_t>(y) * _width + x) * 4], &rgba, 4);
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stopping at half the height swaps each pair once; with 5 rows, 0 and 1 trade with 4 and 3,
    // and row 2 stays.
    for (int32_t y = 0; y < _height / 2; ++y) {
        uint8_t* a = &_bytes[y * row];
        uint8_t* b = &_bytes[(_height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand the pixels to four channels whatever the file holds, so the
    // copy below matches the buffer size.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image(w, h);
    std::memcpy(image._bytes.data(), data, image._bytes.size());
    stbi_image_free(data);
    return image;
}

bool Image::SavePng(const std::string& path, bool opaque) const {
    if (Empty()) {
        Log::Error("Image: nothing to write to ", path);
        return false;
    }
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.reserve(_bytes.size() / 4 * 3);
        // The end pointer is exclusive, so bytes i to i + 2 are kept and alpha is dropped.
        for (size_t i = 0; i < _bytes.size(); i += 4)
            rgb.insert(rgb.end(), &_bytes[i], &_bytes[i + 3]);
    }
    const int channels = opaque ? 3 : 4;
    const uint8_t* data = opaque ? rgb.data() : _bytes.data();
    // Smaller files for a little more time: pictures are written by tools, not per frame.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.c_str(), _width, _height, channels, data, _width * channels)) {
        Log::Error("Image: could not write ", path);
        return false;
    }
    return true;
}

}  // namespace engine
