/*
 * Turns a frame's screen quads and texts into vertices, indices and draw calls appended to a
 * FramePlan. Build() walks the items in order; AddQuad() and AddText() write vertices straight
 * into the plan but keep their triangles in _indices, and AddPiece() notes which stretch of it an
 * item owns and the box it covers. Order() needs all pieces in place to give them depths. Only
 * then are the triangles copied to the plan in drawing order, with neighbours of one kind sharing
 * a draw. Scratch members are refilled by each Build(), so one builder cannot run two builds at
 * once.
 */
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

// Finds where a ray from the centre at this clockwise angle leaves the rectangle. Each axis gives
// the distance to its own side and the nearer one wins; 1e30 stands in where the ray hardly moves
// along an axis, avoiding a division by zero. With half (10, 20) and a quarter turn, tx is 10, ty
// is 1e30 and the point is (10, 0).
glm::vec2 EdgePoint(glm::vec2 half, float angle) {
    glm::vec2 dir(std::sin(angle), -std::cos(angle));
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return dir * std::min(tx, ty);
}

constexpr int kCell = 64;  // pixels per side of a cell of the overlap grid

// Clamping puts anything beyond the screen into the border cells. It keeps the order of
// coordinates, so two boxes that overlap still share a cell even when they overlap off the screen.
glm::ivec2 CellOf(glm::vec2 p, glm::ivec2 cells) {
    return glm::clamp(glm::ivec2(glm::floor(p / static_cast<float>(kCell))), glm::ivec2(0),
                      cells - 1);
}
}  // namespace

std::vector<glm::vec2> OverlayBuilder::FillPolygon(glm::vec2 half, FillMethod fill, float amount,
                                                   bool fromEnd) {
    // A NaN or infinite amount counts as zero; std::clamp would let NaN through.
    const float f = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (fill != FillMethod::None && f <= 0.0f) return {};
    if (fill == FillMethod::None || f >= 1.0f)
        return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    if (fill == FillMethod::Horizontal) {
        float x0 = fromEnd ? half.x - 2.0f * half.x * f : -half.x;
        float x1 = fromEnd ? half.x : -half.x + 2.0f * half.x * f;
        return {{x0, -half.y}, {x1, -half.y}, {x1, half.y}, {x0, half.y}};
    }
    if (fill == FillMethod::Vertical) {
        // Y points down, so the fill rises from the bottom edge, and fromEnd brings it down from
        // the top.
        float y0 = fromEnd ? -half.y : half.y - 2.0f * half.y * f;
        float y1 = fromEnd ? -half.y + 2.0f * half.y * f : half.y;
        return {{-half.x, y0}, {half.x, y0}, {half.x, y1}, {-half.x, y1}};
    }
    // The remaining fill is a clockwise sweep from twelve o'clock: centre, top middle, the corners
    // passed, then the point where the sweep stops. The centre comes first because past half a
    // turn the shape is not convex, and a fan from another point could spill outside it. A square
    // of half 10 with f 0.5 gives (0, 0), (0, -10), (10, -10), (10, 10), (0, 10).
    const float end = glm::two_pi<float>() * f;
    std::vector<glm::vec2> polygon{{0.0f, 0.0f}, {0.0f, -half.y}};
    const glm::vec2 corners[] = {
        {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
    for (const glm::vec2& corner : corners) {
        // Strictly less, so a sweep that stops at a corner leaves that point to EdgePoint()
        // instead of adding it twice. The corners are listed clockwise, as the fan needs.
        if (ClockAngle(corner) < end) polygon.push_back(corner);
    }
    polygon.push_back(EdgePoint(half, end));
    // Counter-clockwise is the clockwise fill seen in a mirror.
    if (fromEnd) {
        for (glm::vec2& p : polygon) p.x = -p.x;
    }
    return polygon;
}

// Must run right after an item's vertices and triangles are appended, because everything from
// firstVertex and firstIndex to the end of the two lists is taken as that item's.
void OverlayBuilder::AddPiece(const Key& kind, uint32_t firstVertex, uint32_t firstIndex,
                              FramePlan& plan) {
    Piece piece;
    piece.Kind = kind;
    piece.FirstIndex = firstIndex;
    piece.IndexCount = static_cast<uint32_t>(_indices.size()) - firstIndex;
    piece.Min = glm::vec2(1e30f);
    piece.Max = glm::vec2(-1e30f);
    for (uint32_t v = firstVertex; v < plan.OverlayVertices.size(); ++v) {
        piece.Min = glm::min(piece.Min, plan.OverlayVertices[v].Position);
        piece.Max = glm::max(piece.Max, plan.OverlayVertices[v].Position);
    }
    // Wholly off the screen: its vertices stay unused.
    if (piece.Max.x <= 0.0f || piece.Max.y <= 0.0f ||
        piece.Min.x >= static_cast<float>(_viewport.x) ||
        piece.Min.y >= static_cast<float>(_viewport.y)) {
        ++plan.Culled;
        return;
    }
    _pieces.push_back(piece);
}

void OverlayBuilder::AddQuad(const OverlayQuad& quad, FramePlan& plan) {
    // A negative size extends the quad to the other side of Position: width -20 at x 100 covers 80
    // to 100, with half 10 and centre 90. A zero size returns below, before the division by 2 *
    // half.
    const glm::vec2 half = glm::abs(quad.Size) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || quad.Color.w <= 0.0f) return;
    const std::vector<glm::vec2> polygon =
        FillPolygon(half, quad.Fill, quad.FillAmount, quad.FillFromEnd);
    if (polygon.size() < 3) return;
    const glm::vec2 center = quad.Position + quad.Size * 0.5f;
    const float c = std::cos(quad.Rotation), s = std::sin(quad.Rotation);
    const uint32_t base = static_cast<uint32_t>(plan.OverlayVertices.size());
    OverlayVertex v;
    v.HalfSize = half;
    v.Radius = std::clamp(quad.CornerRadius, 0.0f, std::min(half.x, half.y));
    v.Color = Color::Pack(quad.Color);
    for (const glm::vec2& local : polygon) {
        // Only the screen position is rotated. Uv and Local come from the unrotated point, so a
        // partial fill cuts the texture off rather than squeezing it.
        v.Position = center + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
        const glm::vec2 t = (local + half) / (2.0f * half);
        v.Uv = {quad.UvRect.x + (quad.UvRect.z - quad.UvRect.x) * t.x,
                quad.UvRect.y + (quad.UvRect.w - quad.UvRect.y) * t.y};
        v.Local = local;
        plan.OverlayVertices.push_back(v);
    }
    const uint32_t firstIndex = static_cast<uint32_t>(_indices.size());
    for (uint32_t k = 1; k + 1 < polygon.size(); ++k)
        _indices.insert(_indices.end(), {base, base + k, base + k + 1});
    AddPiece({ShaderKind::UI, quad.Texture}, base, firstIndex, plan);
}

void OverlayBuilder::AddText(const OverlayText& text, FramePlan& plan) {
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
    _glyphs.clear();
    font->Layout(text.Text, text.Size, text.Position, text.Align, _glyphs);
    if (_glyphs.empty()) return;
    const float perPixel = font->DistancePerPixel(text.Size);
    OverlayVertex v;
    v.Smoothing = perPixel;
    // Converts the outline from pixels to the font's distance units: at 0.1 per pixel, 2 pixels
    // make 0.2, while 8 would make 0.8 and stop at 0.45.
    v.Outline = std::clamp(text.OutlineWidth * perPixel, 0.0f, 0.45f);
    v.Color = Color::Pack(text.Color);
    // Without an outline the shader's blend towards the outline colour must be a no-op.
    v.OutlineColor = v.Outline > 0.0f ? Color::Pack(text.OutlineColor) : v.Color;
    const uint32_t first = static_cast<uint32_t>(plan.OverlayVertices.size());
    const uint32_t firstIndex = static_cast<uint32_t>(_indices.size());
    for (const GlyphQuad& g : _glyphs) {
        const uint32_t base = static_cast<uint32_t>(plan.OverlayVertices.size());
        const glm::vec2 corners[4] = {g.Min, {g.Max.x, g.Min.y}, g.Max, {g.Min.x, g.Max.y}};
        const glm::vec2 uvs[4] = {g.UvMin, {g.UvMax.x, g.UvMin.y}, g.UvMax, {g.UvMin.x, g.UvMax.y}};
        for (int i = 0; i < 4; ++i) {
            v.Position = corners[i];
            v.Uv = uvs[i];
            plan.OverlayVertices.push_back(v);
        }
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The whole text is one piece, so its full box, gaps between glyphs included, decides what it
    // overlaps.
    AddPiece({ShaderKind::Text, font}, first, firstIndex, plan);
}

// Gives each piece the lowest depth that keeps it over what it overlaps: the
// depth of an overlapped piece of its own kind, one more than one of another
// kind. Pieces then go out by depth, kind and listed order.
void OverlayBuilder::Order() {
    const glm::ivec2 cells = (_viewport + kCell - 1) / kCell;
    _cells.resize(static_cast<size_t>(cells.x * cells.y));
    for (auto& cell : _cells) cell.clear();
    for (uint32_t i = 0; i < _pieces.size(); ++i) {
        Piece& piece = _pieces[i];
        auto kind = std::find(_kinds.begin(), _kinds.end(), piece.Kind);
        piece.KindId = static_cast<uint32_t>(kind - _kinds.begin());
        if (kind == _kinds.end()) _kinds.push_back(piece.Kind);
        const glm::ivec2 lo = CellOf(piece.Min, cells), hi = CellOf(piece.Max, cells);
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                for (uint32_t j : _cells[static_cast<size_t>(y * cells.x + x)]) {
                    const Piece& other = _pieces[j];
                    if (other.Depth + 1 <= piece.Depth) continue;
                    const bool overlaps = piece.Min.x < other.Max.x && other.Min.x < piece.Max.x &&
                                          piece.Min.y < other.Max.y && other.Min.y < piece.Max.y;
                    // Two separate buttons, each a quad of one texture with a text in one font on
                    // it, get depth 0 for both quads and 1 for both texts, so four pieces need two
                    // draws. Another such quad laid over a text gets depth 2.
                    if (overlaps)
                        piece.Depth = std::max(
                            piece.Depth, other.Depth + (other.KindId == piece.KindId ? 0u : 1u));
                }
            }
        }
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x)
                _cells[static_cast<size_t>(y * cells.x + x)].push_back(i);
        }
    }
    _sorted.resize(_pieces.size());
    for (uint32_t i = 0; i < _sorted.size(); ++i) _sorted[i] = i;
    // The index breaks ties because std::sort is not stable, and overlapping pieces of one kind
    // can share a depth and must stay in listed order.
    std::sort(_sorted.begin(), _sorted.end(), [&](uint32_t a, uint32_t b) {
        const Piece& pa = _pieces[a];
        const Piece& pb = _pieces[b];
        if (pa.Depth != pb.Depth) return pa.Depth < pb.Depth;
        if (pa.KindId != pb.KindId) return pa.KindId < pb.KindId;
        return a < b;
    });
}

void OverlayBuilder::Build(const std::vector<OverlayItem>& items, const Camera& camera,
                           FramePlan& plan) {
    _pieces.clear();
    _indices.clear();
    _kinds.clear();
    _viewport = glm::max(camera.Viewport, glm::ivec2(1));
    for (const OverlayItem& item : items) {
        if (const auto* quad = std::get_if<OverlayQuad>(&item)) {
            if (!camera.SeesLayer(quad->Layer)) {
                ++plan.Culled;
                continue;
            }
            AddQuad(*quad, plan);
        } else if (const auto* text = std::get_if<OverlayText>(&item)) {
            if (!camera.SeesLayer(text->Layer)) {
                ++plan.Culled;
                continue;
            }
            AddText(*text, plan);
        }
    }
    Order();
    const Piece* open = nullptr;
    for (uint32_t i : _sorted) {
        const Piece& piece = _pieces[i];
        // Only the kind is compared, so a draw can run on across depths when the last kind of one
        // depth is the first of the next.
        if (!open || !(open->Kind == piece.Kind)) {
            PlannedDraw d;
            d.Pass = DrawPass::Overlay;
            d.Source = DrawSource::Overlay;
            d.Shader = piece.Kind.Shader;
            d.Blend = BlendMode::Alpha;
            d.DepthTest = false;
            d.DepthWrite = false;
            d.CullBackFaces = false;
            if (piece.Kind.Shader == ShaderKind::Text) {
                d.Font = static_cast<const Font*>(piece.Kind.Source);
            } else {
                d.Texture = static_cast<const Texture*>(piece.Kind.Source);
            }
            d.FirstIndex = static_cast<uint32_t>(plan.OverlayIndices.size());
            plan.Draws.push_back(d);
            open = &piece;
        }
        plan.OverlayIndices.insert(plan.OverlayIndices.end(), _indices.begin() + piece.FirstIndex,
                                   _indices.begin() + piece.FirstIndex + piece.IndexCount);
        plan.Draws.back().IndexCount += piece.IndexCount;
    }
}

}  // namespace engine
