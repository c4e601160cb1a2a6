#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TextAlign : int32_t { Left = 0, Center = 1, Right = 2 };

// One glyph of laid-out text: a rectangle in pixels (top-left origin) and the
// part of the atlas to show in it.
struct GlyphQuad {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
};

// A TrueType font turned into a signed-distance atlas, so one bake reads well
// from small labels to big headings (and can be outlined). Text is UTF-8; a
// character the font was not baked with shows as '?'. Measuring and layout need
// no GPU; the atlas pixels are made on the first call to Atlas(), or read
// from the atlas cache when one is set and holds this font's bake.
//
// Size is in pixels from the font's ascender to its descender; lines are
// Size * LineSpacing() apart.
class Font {
public:
    // nullptr (and a logged error) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> ttf,
                                            const std::string& name = "memory");
    // The bundled bold face (assets/Fonts), loaded once; nullptr if it is missing.
    static std::shared_ptr<const Font> Default();
    static std::string DefaultPath();

    // Where the baked atlas is kept between runs (the default font uses the
    // user's cache folder). Set before the first Atlas(); empty: bake every run.
    void CacheAtlasIn(std::filesystem::path folder) { _cacheFolder = std::move(folder); }

    float LineHeight(float size) const { return size * _lineSpacing; }
    float LineSpacing() const { return _lineSpacing; }
    // Width of the widest line, height from the first line's top to the last line's bottom.
    glm::vec2 Measure(std::string_view text, float size) const;
    // Appends the glyphs of `text`. `origin.y` is the top of the first line;
    // `origin.x` is its left edge, centre or right edge as `align` says.
    void Layout(std::string_view text, float size, glm::vec2 origin, TextAlign align,
                std::vector<GlyphQuad>& out) const;

    // An alpha-only texture (Texture::SetAlpha): the distance, 128 on the edge.
    const Texture& Atlas() const;
    // How much the atlas's distance value changes per screen pixel at `size`:
    // turns an outline width in pixels into the shader's units.
    float DistancePerPixel(float size) const;

    ~Font();

private:
    struct Glyph {
        int32_t Index = 0;     // glyph index in the font
        float Advance = 0.0f;  // in baked pixels
        glm::ivec2 Offset{0};  // top-left of the padded box from the pen, baked pixels
        glm::ivec2 Size{0};    // padded box; zero for blank glyphs
        glm::ivec2 AtlasPos{0};
    };
    struct Info;

    Font() = default;
    bool Init(std::vector<uint8_t> ttf, const std::string& name);
    const Glyph& Find(uint32_t codepoint) const;
    float LineWidth(std::string_view line, float scale) const;
    void Bake() const;
    uint64_t CacheKey() const;

    std::unique_ptr<Info> _info;
    std::vector<uint8_t> _ttf;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    float _ascent = 0.0f;  // baked pixels
    float _lineSpacing = 1.2f;
    glm::ivec2 _atlasSize{0};
    std::filesystem::path _cacheFolder;
    mutable std::once_flag _baked;
    mutable Texture _atlas;
};

}  // namespace engine
