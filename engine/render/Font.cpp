/*
 * Turns TrueType bytes into a packed distance-field atlas and lays out UTF-8 text as quads that
 * point into it. Init() parses the font and fixes each glyph's metrics and atlas place without
 * drawing a pixel, so measuring and layout work straight away. The pixels come later, on the first
 * Atlas() call, from the cache folder if it holds them and otherwise from stb_truetype. Metrics
 * are kept in baked pixels and multiplied by size / kBakeSize when used. The glyph table must not
 * change after Init(), since quads, cache key and bake all rely on the same places.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/AtlasCache.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// Baked height and the distance field's reach: text is drawn from about a third
// to twice this size without losing its edges.
constexpr float kBakeSize = 40.0f;
constexpr int kPadding = 5;
constexpr uint8_t kOnEdge = 128;
// 128 / 5 = 25.6 levels per baked pixel, so the value reaches 0 five pixels outside the edge, just
// where the padding ends.
constexpr float kDistScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);
constexpr int kAtlasWidth = 512;
// Find() falls back to this glyph with at(), which throws if it is missing, so Init() must put it
// in the table.
constexpr uint32_t kReplacement = '?';

// Besides ASCII and Latin-1: dashes, quotes, ellipsis, bullet, euro, arrows, star, check.
constexpr uint32_t kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713};

// Malformed bytes decode as U+FFFD, which the font maps to '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow, and the shift below strips its marker bits. For
    // E2 82 AC two follow: E2 & 0x0F = 2, then 0x82, then 0x20AC, the euro sign.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call starts with it. The
        // lead byte already was, so a caller's loop still moves on.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}
}  // namespace

struct Font::Info {
    stbtt_fontinfo Font;
    float Scale = 1.0f;
};

// Defined here because the unique_ptr can only delete Info where the type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open ", path);
        return nullptr;
    }
    // Read at its size: the font stays in memory for as long as it is used,
    // and a vector grown byte by byte would keep up to twice that.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg() gives -1 on failure, which leaves the buffer empty; Init() then turns it away as not
    // a font.
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Error("Font: cannot read ", path);
        return nullptr;
    }
    return FromMemory(std::move(bytes), path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> ttf, const std::string& name) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<Font> font(new Font());
    if (!font->Init(std::move(ttf), name)) return nullptr;
    return font;
}

std::string Font::DefaultPath() {
    // The font travels with the content the game plays (--assets, or the
    // folder beside the program), so a game away from its source tree has text.
    std::error_code ec;
    const std::filesystem::path bundled = Resources::Root() / "Fonts" / "DejaVuSans-Bold.ttf";
    if (std::filesystem::is_regular_file(bundled, ec)) return bundled.string();
    return std::string(UPTOWN_SOURCE_ASSETS) + "/Fonts/DejaVuSans-Bold.ttf";
}

std::shared_ptr<const Font> Font::Default() {
    // A function-local static runs its initialiser once, even with several threads calling. A
    // failed load is kept as well: later calls return the same nullptr without trying again.
    static const std::shared_ptr<const Font> font = [] {
        std::shared_ptr<Font> loaded = Load(DefaultPath());
        // The bake is the slowest part of the first frame; it is the same every run.
        if (loaded) loaded->CacheAtlasIn(AtlasCache::DefaultFolder());
        return loaded;
    }();
    return font;
}

bool Font::Init(std::vector<uint8_t> ttf, const std::string& name) {
    // stb_truetype keeps a pointer into these bytes instead of a copy, so they must be in their
    // final place before InitFont and stay unchanged while the font lives.
    _ttf = std::move(ttf);
    _info = std::make_unique<Info>();
    // stb_truetype trusts a font's tables (only bundled fonts are loaded); this
    // just turns away bytes that are plainly not a font.
    const int offset = _ttf.size() >= 12 ? stbtt_GetFontOffsetForIndex(_ttf.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&_info->Font, _ttf.data(), offset)) {
        Log::Error("Font: not a TrueType font: ", name);
        return false;
    }
    // Maps font units to baked pixels so that ascender to descender spans kBakeSize.
    _info->Scale = stbtt_ScaleForPixelHeight(&_info->Font, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_info->Font, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _info->Scale;
    // The descent is negative, so the difference is the full height. With ascent 1900, descent
    // -500 and gap 240 the spacing is 2640 / 2400 = 1.1. A height of zero or less keeps the
    // default.
    if (ascent - descent > 0)
        _lineSpacing =
            static_cast<float>(ascent - descent + gap) / static_cast<float>(ascent - descent);

    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kExtras), std::end(kExtras));

    // Shelf packing, row by row: glyphs are near one height, so little is wasted.
    glm::ivec2 pen{1, 1};
    int rowHeight = 0;
    for (uint32_t cp : codepoints) {
        int index = stbtt_FindGlyphIndex(&_info->Font, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph box. Leaving such characters out makes Find() show
        // '?' for them; '?' itself is kept regardless.
        if (index == 0 && cp != kReplacement) continue;
        Glyph g;
        g.Index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_info->Font, index, &advance, &bearing);
        g.Advance = static_cast<float>(advance) * _info->Scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&_info->Font, index, _info->Scale, _info->Scale, 0.0f, 0.0f,
                                        &x0, &y0, &x1, &y1);
        // A glyph without an outline, such as the space, keeps Size zero: it advances the pen but
        // takes no atlas room and gives no quad.
        if (x1 > x0 && y1 > y0) {
            g.Offset = {x0 - kPadding, y0 - kPadding};
            g.Size = {x1 - x0 + 2 * kPadding, y1 - y0 + 2 * kPadding};
            // One texel stays free between boxes so that linear filtering does not pick up a
            // neighbour. With the pen at 490 a box 25 wide would need 516 of the 512 texels, so it
            // opens a new row.
            if (pen.x + g.Size.x + 1 > kAtlasWidth) {
                pen = {1, pen.y + rowHeight + 1};
                rowHeight = 0;
            }
            g.AtlasPos = pen;
            pen.x += g.Size.x + 1;
            rowHeight = std::max(rowHeight, g.Size.y);
        }
        _glyphs.emplace(cp, g);
    }
    int height = 1;
    while (height < pen.y + rowHeight + 1) height *= 2;
    // The height was doubled until the last row fitted: a row at 200 that is 45 high needs 246,
    // which gives 256.
    _atlasSize = {kAtlasWidth, height};
    if (!_glyphs.count(kReplacement)) _glyphs.emplace(kReplacement, Glyph{});
    return true;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it != _glyphs.end() ? it->second : _glyphs.at(kReplacement);
}

// Must step exactly as Layout() does, kerning included, or centred and right-aligned lines drift
// from their origin. Kerning comes in font units, hence both scales.
float Font::LineWidth(std::string_view line, float scale) const {
    float width = 0.0f;
    int previous = 0;
    for (size_t i = 0; i < line.size();) {
        const Glyph& g = Find(NextCodepoint(line, i));
        if (previous)
            width +=
                static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->Font, previous, g.Index)) *
                _info->Scale * scale;
        width += g.Advance * scale;
        previous = g.Index;
    }
    return width;
}

glm::vec2 Font::Measure(std::string_view text, float size) const {
    if (text.empty()) return {0.0f, 0.0f};
    const float scale = size / kBakeSize;
    float width = 0.0f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        width = std::max(
            width, LineWidth(text.substr(start, end == std::string_view::npos ? end : end - start),
                             scale));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The last line adds only its own height, not the gap below it. Three lines at size 20 with
    // spacing 1.2 give 20 + 2 * 24 = 68.
    return {width, size + static_cast<float>(lines - 1) * LineHeight(size)};
}

void Font::Layout(std::string_view text, float size, glm::vec2 origin, TextAlign align,
                  std::vector<GlyphQuad>& out) const {
    const float scale = size / kBakeSize;
    const glm::vec2 atlas(_atlasSize);
    // Glyph offsets count from the baseline with y down, so the origin's top edge is moved down by
    // the scaled ascent.
    float baseline = origin.y + _ascent * scale;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        float x = origin.x;
        // Each line is measured by itself, so lines of different widths are centred or
        // right-aligned one by one.
        if (align != TextAlign::Left) {
            float width = LineWidth(line, scale);
            x -= align == TextAlign::Center ? width * 0.5f : width;
        }
        int previous = 0;
        for (size_t i = 0; i < line.size();) {
            const Glyph& g = Find(NextCodepoint(line, i));
            if (previous)
                x +=
                    static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->Font, previous, g.Index)) *
                    _info->Scale * scale;
            if (g.Size.x > 0) {
                GlyphQuad q;
                q.Min = {x + static_cast<float>(g.Offset.x) * scale,
                         baseline + static_cast<float>(g.Offset.y) * scale};
                q.Max = q.Min + glm::vec2(g.Size) * scale;
                // Divides by the atlas size fixed in Init(), so layout needs no baked pixels.
                q.UvMin = glm::vec2(g.AtlasPos) / atlas;
                q.UvMax = glm::vec2(g.AtlasPos + g.Size) / atlas;
                out.push_back(q);
            }
            x += g.Advance * scale;
            previous = g.Index;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        baseline += LineHeight(size);
    }
}

float Font::DistancePerPixel(float size) const {
    // At size 20 one screen pixel covers two baked ones: 25.6 / 255 * 40 / 20 is about 0.2 of the
    // shader's 0 to 1 range. The floor of 1 avoids a division by zero.
    return kDistScale / 255.0f * (kBakeSize / std::max(size, 1.0f));
}

const Texture& Font::Atlas() const {
    // Several threads may ask first; one bakes while the others wait. A cache folder set after
    // this has no effect on the pixels.
    std::call_once(_baked, [this] { Bake(); });
    return _atlas;
}

// Everything the atlas's pixels depend on: the font file, the bake's
// settings and where each glyph went.
uint64_t Font::CacheKey() const {
    const int32_t settings[] = {static_cast<int32_t>(kBakeSize * 100.0f), kPadding, kOnEdge,
                                _atlasSize.x, _atlasSize.y};
    uint64_t key = AtlasCache::Hash(_ttf.data(), _ttf.size());
    key = AtlasCache::Hash(settings, sizeof(settings), key);
    std::vector<uint32_t> codepoints;
    for (const auto& [cp, g] : _glyphs) codepoints.push_back(cp);
    // An unordered_map has no fixed order, so the codepoints are sorted to give the same key from
    // run to run.
    std::sort(codepoints.begin(), codepoints.end());
    for (uint32_t cp : codepoints) {
        const Glyph& g = _glyphs.at(cp);
        const int32_t place[] = {
            static_cast<int32_t>(cp), g.Index, g.AtlasPos.x, g.AtlasPos.y, g.Size.x, g.Size.y};
        key = AtlasCache::Hash(place, sizeof(place), key);
    }
    return key;
}

void Font::Bake() const {
    // One byte of distance a pixel: the text shader reads nothing else.
    const size_t width = static_cast<size_t>(_atlasSize.x);
    const AtlasCache cache(_cacheFolder);
    const uint64_t key = _cacheFolder.empty() ? 0 : CacheKey();
    if (!_cacheFolder.empty()) {
        if (auto alpha = cache.Read(key, _atlasSize.x, _atlasSize.y)) {
            _atlas.SetAlpha(_atlasSize.x, _atlasSize.y, std::move(*alpha));
            _atlas.Filter = TextureFilter::Linear;
            return;
        }
    }
    std::vector<uint8_t> alpha(width * static_cast<size_t>(_atlasSize.y), 0);
    for (const auto& [cp, g] : _glyphs) {
        if (g.Size.x == 0) continue;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&_info->Font, _info->Scale, g.Index, kPadding,
                                               kOnEdge, kDistScale, &w, &h, &xoff, &yoff);
        // A glyph without a field leaves its area at 0, which reads as far outside the edge.
        if (!sdf) continue;
        // Copies no more than the box reserved in Init(), so a larger bitmap cannot spill into a
        // neighbour.
        for (int y = 0; y < std::min(h, g.Size.y); ++y) {
            for (int x = 0; x < std::min(w, g.Size.x); ++x) {
                const int px = g.AtlasPos.x + x, py = g.AtlasPos.y + y;
                if (px < 0 || py < 0 || px >= _atlasSize.x || py >= _atlasSize.y) continue;
                alpha[static_cast<size_t>(py) * width + static_cast<size_t>(px)] = sdf[y * w + x];
            }
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Must come before the move below, which empties alpha. A failed write only costs another bake
    // next run.
    if (!_cacheFolder.empty() && !cache.Write(key, _atlasSize.x, _atlasSize.y, alpha))
        Log::Warning("Font: the baked atlas cannot be kept in ", _cacheFolder.string());
    _atlas.SetAlpha(_atlasSize.x, _atlasSize.y, std::move(alpha));
    _atlas.Filter = TextureFilter::Linear;
}

}  // namespace engine
