#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, rows top to bottom, four bytes per pixel.
class Image {
public:
    Image() = default;
    // A width x height picture filled with one packed colour (see Color::Pack).
    Image(int32_t width, int32_t height, uint32_t fill = 0);

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }

    // Packed R,G,B,A bytes of a pixel; (0, 0) is the top-left corner. Out of range reads 0.
    uint32_t Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, uint32_t rgba);

    std::vector<uint8_t>& Bytes() { return _bytes; }
    const std::vector<uint8_t>& Bytes() const { return _bytes; }

    void FlipVertically();

    // Reads a PNG as RGBA8; empty when the file is missing or not a readable PNG.
    static std::optional<Image> LoadPng(const std::string& path);
    // Writes a PNG; false (and a logged error) when the file cannot be written.
    // `opaque` drops the alpha channel (a quarter less to store).
    bool SavePng(const std::string& path, bool opaque = false) const;

private:
    int32_t _width = 0;
    int32_t _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
