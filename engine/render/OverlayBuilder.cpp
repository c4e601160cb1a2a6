#include "engine/render/OverlayBuilder.h"

#include "engine/render/Color.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clockwise angle from twelve o'clock of a point around the centre (y down).
float ClockAngle(const glm::vec2& p) {
    float a = std::atan2(p.x, -p.y);
    return a < 0.0f ? a + glm::two_pi<float>() : a;
}

glm::vec2 EdgePoint(glm::vec2 half, float angle) {
    glm::vec2 dir(std::sin(angle), -std::cos(angle));
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return dir * std::min(tx, ty);
}

class Batcher {
public:
    explicit Batcher(FramePlan& plan) : _plan(plan) {}

    // Makes sure the open call can take this texture / font, else opens a new one.
    void Need(const Texture* texture, const Font* font) {
        bool fits = _open && (!texture || !_draw().Texture || _draw().Texture == texture) &&
                    (!font || !_draw().Font || _draw().Font == font);
        if (!fits) {
            PlannedDraw d;
            d.Pass = DrawPass::Overlay;
            d.Source = DrawSource::Overlay;
            d.Shader = ShaderKind::UI;
            d.Blend = BlendMode::Alpha;
            d.DepthTest = false;
            d.DepthWrite = false;
            d.CullBackFaces = false;
            d.FirstIndex = static_cast<uint32_t>(_plan.OverlayIndices.size());
            _plan.Draws.push_back(d);
            _open = true;
        }
        if (texture) _draw().Texture = texture;
        if (font) _draw().Font = font;
    }

    uint32_t Base() const { return static_cast<uint32_t>(_plan.OverlayVertices.size()); }
    void Add(const OverlayVertex& v) { _plan.OverlayVertices.push_back(v); }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        _plan.OverlayIndices.insert(_plan.OverlayIndices.end(), {a, b, c});
        _draw().IndexCount += 3;
    }

private:
    PlannedDraw& _draw() { return _plan.Draws.back(); }
    FramePlan& _plan;
    bool _open = false;
};

void AddQuad(Batcher& batch, const OverlayQuad& quad) {
    const glm::vec2 half = glm::abs(quad.Size) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || quad.Color.w <= 0.0f) return;
    const std::vector<glm::vec2> polygon = OverlayBuilder::FillPolygon(half, quad.Fill, quad.FillAmount, quad.FillFromEnd);
    if (polygon.size() < 3) return;
    batch.Need(quad.Texture, nullptr);
    const glm::vec2 center = quad.Position + quad.Size * 0.5f;
    const float c = std::cos(quad.Rotation), s = std::sin(quad.Rotation);
    const uint32_t base = batch.Base();
    for (const glm::vec2& local : polygon) {
        OverlayVertex v;
        v.Position = center + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
        const glm::vec2 t = (local + half) / (2.0f * half);
        v.Uv = {quad.UvRect.x + (quad.UvRect.z - quad.UvRect.x) * t.x, quad.UvRect.y + (quad.UvRect.w - quad.UvRect.y) * t.y};
        v.Local = local;
        v.HalfSize = half;
        v.Radius = std::clamp(quad.CornerRadius, 0.0f, std::min(half.x, half.y));
        v.Mode = static_cast<float>(quad.Texture ? OverlayMode::Textured : OverlayMode::Flat);
        v.Color = Color::Pack(quad.Color);
        batch.Add(v);
    }
    for (uint32_t k = 1; k + 1 < polygon.size(); ++k) batch.Triangle(base, base + k, base + k + 1);
}

void AddText(Batcher& batch, const OverlayText& text, FramePlan& plan, std::vector<GlyphQuad>& glyphs) {
    if (text.Text.empty() || text.Size <= 0.0f || text.Color.w <= 0.0f) return;
    const Font* font = text.Font;
    std::shared_ptr<const Font> fallback;
    if (!font) {
        fallback = Font::Default();
        font = fallback.get();
    }
    if (!font) {
        ++plan.Skipped;
        return;
    }
    glyphs.clear();
    font->Layout(text.Text, text.Size, text.Position, text.Align, glyphs);
    if (glyphs.empty()) return;
    batch.Need(nullptr, font);
    const float perPixel = font->DistancePerPixel(text.Size);
    OverlayVertex v;
    v.Mode = static_cast<float>(OverlayMode::Text);
    v.Smoothing = perPixel;
    v.Outline = std::clamp(text.OutlineWidth * perPixel, 0.0f, 0.45f);
    v.Color = Color::Pack(text.Color);
    // Without an outline the shader's blend towards the outline colour must be a no-op.
    v.OutlineColor = v.Outline > 0.0f ? Color::Pack(text.OutlineColor) : v.Color;
    for (const GlyphQuad& g : glyphs) {
        const uint32_t base = batch.Base();
        const glm::vec2 corners[4] = {g.Min, {g.Max.x, g.Min.y}, g.Max, {g.Min.x, g.Max.y}};
        const glm::vec2 uvs[4] = {g.UvMin, {g.UvMax.x, g.UvMin.y}, g.UvMax, {g.UvMin.x, g.UvMax.y}};
        for (int i = 0; i < 4; ++i) {
            v.Position = corners[i];
            v.Uv = uvs[i];
            batch.Add(v);
        }
        batch.Triangle(base, base + 1, base + 2);
        batch.Triangle(base, base + 2, base + 3);
    }
}
}  // namespace

std::vector<glm::vec2> OverlayBuilder::FillPolygon(glm::vec2 half, FillMethod fill, float amount, bool fromEnd) {
    const float f = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (fill != FillMethod::None && f <= 0.0f) return {};
    if (fill == FillMethod::None || f >= 1.0f) return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    if (fill == FillMethod::Horizontal) {
        float x0 = fromEnd ? half.x - 2.0f * half.x * f : -half.x;
        float x1 = fromEnd ? half.x : -half.x + 2.0f * half.x * f;
        return {{x0, -half.y}, {x1, -half.y}, {x1, half.y}, {x0, half.y}};
    }
    if (fill == FillMethod::Vertical) {
        float y0 = fromEnd ? -half.y : half.y - 2.0f * half.y * f;
        float y1 = fromEnd ? -half.y + 2.0f * half.y * f : half.y;
        return {{-half.x, y0}, {half.x, y0}, {half.x, y1}, {-half.x, y1}};
    }
    const float end = glm::two_pi<float>() * f;
    std::vector<glm::vec2> polygon{{0.0f, 0.0f}, {0.0f, -half.y}};
    const glm::vec2 corners[] = {{half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
    for (const glm::vec2& corner : corners) {
        if (ClockAngle(corner) < end) polygon.push_back(corner);
    }
    polygon.push_back(EdgePoint(half, end));
    // Counter-clockwise is the clockwise fill seen in a mirror.
    if (fromEnd) {
        for (glm::vec2& p : polygon) p.x = -p.x;
    }
    return polygon;
}

void OverlayBuilder::Build(const std::vector<OverlayItem>& items, const Camera& camera, FramePlan& plan) {
    Batcher batch(plan);
    std::vector<GlyphQuad> glyphs;
    for (const OverlayItem& item : items) {
        if (const auto* quad = std::get_if<OverlayQuad>(&item)) {
            if (!camera.SeesLayer(quad->Layer)) {
                ++plan.Culled;
                continue;
            }
            AddQuad(batch, *quad);
        } else if (const auto* text = std::get_if<OverlayText>(&item)) {
            if (!camera.SeesLayer(text->Layer)) {
                ++plan.Culled;
                continue;
            }
            AddText(batch, *text, plan, glyphs);
        }
    }
}

}  // namespace engine
