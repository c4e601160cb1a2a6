/*
 * Turns one sprite and a fill value into a grid of columns and rows, then draws each cell of
 * positive size as one quad. Draw keeps the built mesh between frames and builds it again when the
 * dirty flag is set or the rectangle or pixel scale has changed. SetProgress and SetNativeSize set
 * that flag; code that writes the sprite, border scale or slicing fields directly has to call
 * SetVerticesDirty, or the old mesh stays in use. Colour and texture are looked up on each draw,
 * so changing the tint needs no rebuild.
 */
#include "game/utils/UIProgressBar.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/ContentName.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace game {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// num / den, where a segment of no width (den about 0 or below) counts as
// complete once the fill is past its start: the nine-slice formulas divide by
// border fractions, and a sprite bordered on one side only would give 0/0.
float Ratio(float num, float den) {
    // With no left border, L is 0: a fill of 0.3 gives 1 here (border complete), and a fill of 0
    // gives 0.
    if (den > 1e-6f) return num / den;
    return num > 0 ? 1.0f : (num < 0 ? -1.0f : 0.0f);
}

// The cache is shared by all bars and holds its textures until the program ends. A path that does
// not resolve is stored as null too, so its error is logged once and not on each draw.
std::shared_ptr<const engine::Texture> LoadTexture(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<const engine::Texture>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const engine::Texture> tex;
    std::string error;
    if (auto file = engine::ResolveContentName(engine::Resources::Root(), path, "", error))
        tex = engine::Texture::LoadPng(file->string());
    else
        engine::Log::Error("progress bar image ", error);
    cache[path] = tex;
    return tex;
}

}  // namespace

// Border runs left, bottom, right, top while Uv has v top before v bottom, hence the crossed use
// of Border.w and Border.y. A 100x50 sprite with Border (10, 5, 20, 15) and the full UV gives
// (0.1, 0.3, 0.8, 0.9).
glm::vec4 ProgressBarSprite::InnerUv(glm::vec2 pixels) const {
    if (pixels.x <= 0 || pixels.y <= 0) return Uv;
    const float du = Uv.z - Uv.x;
    const float dv = Uv.w - Uv.y;
    return {Uv.x + du * Border.x / pixels.x, Uv.y + dv * Border.w / pixels.y,
            Uv.z - du * Border.z / pixels.x, Uv.w - dv * Border.y / pixels.y};
}

// Fields that are absent keep the value already in `out`; a misspelt key is an error rather than
// being ignored.
void ReadFromJson(const nlohmann::json& j, ProgressBarSprite& out) {
    if (!j.is_object())
        throw engine::DataError("expected a sprite {\"Texture\", \"Size\", \"Border\", \"Uv\"}");
    engine::LoadContext ctx;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "Texture")
            engine::ReadValue(it.value(), out.Texture, ctx);
        else if (it.key() == "Size")
            engine::ReadValue(it.value(), out.Size, ctx);
        else if (it.key() == "Border")
            engine::ReadValue(it.value(), out.Border, ctx);
        else if (it.key() == "Uv")
            engine::ReadValue(it.value(), out.Uv, ctx);
        else
            throw engine::DataError("unknown sprite field \"" + it.key() + "\"");
    }
    // Checked after the loop, when `out` is already written, so a caller that catches the error
    // should not go on using it.
    if (out.Size.x < 0 || out.Size.y < 0 || glm::any(glm::lessThan(out.Border, glm::vec4(0.0f)))) {
        throw engine::DataError("sprite size and borders must not be negative");
    }
}

void UIProgressBar::SetProgress(float value) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    _progress = std::isnan(value) ? 0.0f : Clamp01(value);
    _dirty = true;
}

UIProgressBar::Mode UIProgressBar::DrawMode() const {
    if (!sliced || !image.HasBorder()) return Mode::Simple;
    return saveCorners ? Mode::SlicedWithCaps : Mode::SlicedClipped;
}

// The given size counts when both sides are positive; otherwise this may load the texture to
// measure it. Zero means the size is unknown.
glm::vec2 UIProgressBar::SpritePixels() const {
    if (image.Size.x > 0 && image.Size.y > 0) return image.Size;
    if (const engine::Texture* tex = texture()) return {tex->Width(), tex->Height()};
    return glm::vec2(0.0f);
}

ProgressBarMesh UIProgressBar::BuildMesh(const engine::UIRect& rect, float unitScale) const {
    ProgressBarMesh mesh;
    mesh.Color = color;
    const float W = rect.size.x;
    // Written as !(W > 0) so that a NaN size is refused along with zero and negative ones.
    if (!image.IsSet() || !(W > 0) || !(rect.size.y > 0)) return mesh;

    const float p = _progress;
    const float x0 = rect.min.x;
    const float xf = x0 + W * p;
    const float top = rect.min.y;
    const float bottom = rect.max().y;
    const glm::vec4 uv = image.Uv;
    const Mode mode = DrawMode();

    if (mode == Mode::Simple) {
        // The picture is cut at the fill edge, not squeezed: a 200 wide bar at 0.25 ends at x0 +
        // 50 with u a quarter of the way across.
        mesh.Columns = {{x0, uv.x}, {xf, uv.x + (uv.z - uv.x) * p}};
        mesh.Rows = {{top, uv.y}, {bottom, uv.w}};
        return mesh;
    }

    const glm::vec4 inner = image.InnerUv(SpritePixels());
    const float scale = borderSizes * unitScale;
    const float lb = image.Border.x * scale;
    const float bb = image.Border.y * scale;
    const float rb = image.Border.z * scale;
    const float tb = image.Border.w * scale;
    mesh.Rows = {{top, uv.y}, {top + tb, inner.y}, {bottom - bb, inner.w}, {bottom, uv.w}};

    // Border widths as fractions of the bar, so they can be compared with the fill directly.
    const float L = lb / W;
    const float R = rb / W;
    mesh.Columns.push_back({std::min(x0, xf), uv.x});
    // With W = 100 and lb = 20, a fill of 0.1 ends this column at x0 + 10, halfway through the
    // left border's art.
    mesh.Columns.push_back({std::min(x0 + lb, xf), uv.x + (inner.x - uv.x) * Clamp01(Ratio(p, L))});

    if (mode == Mode::SlicedClipped) {
        // With W = 100 and both borders 20, a fill of 0.5 gives c = 0.3 / 0.6 = 0.5, so the column
        // lands at x0 + 50, mid-way through the inner art. The right border adds its column once
        // the fill passes 0.8.
        const float c = Ratio(p - L, 1 - L - R);
        if (c > 0)
            mesh.Columns.push_back(
                {std::min(x0 + W - rb, xf), inner.x + (inner.z - inner.x) * Clamp01(c)});
        const float d = Ratio(p - (1 - R), R);
        if (d > 0)
            mesh.Columns.push_back({std::min(x0 + W, xf), inner.z + (uv.z - inner.z) * Clamp01(d)});
        return mesh;
    }

    // The right cap grows out of the left one first; then the middle stretches.
    const float s = Clamp01(Ratio(p - L, R));
    // With W = 100 and both borders 20, a fill of 0.3 gives s = 0.5 and m = 0: half a right cap
    // beside the left one. At 0.7, s = 1 and m = 0.5, so the cap spans 50 to 70 and still ends at
    // the fill edge.
    const float m = Clamp01(Ratio(p - L - R, 1 - L - R));
    if (s > 0) {
        // If the caps together are wider than the bar, p - L - R stays below 0, so m is 0 and the
        // negative middle width has no effect.
        const float cx = mesh.Columns.back().Pos + (W - lb - rb) * m;
        mesh.Columns.push_back({cx, inner.z});
        mesh.Columns.push_back({cx + s * rb, inner.z + (uv.z - inner.z) * s});
    }
    return mesh;
}

void UIProgressBar::SetNativeSize() {
    const glm::vec2 pixels = SpritePixels();
    engine::RectTransform* rt = rectTransform();
    // A sprite whose size cannot be found leaves the layout as it was.
    if (!rt || !image.IsSet() || pixels.x <= 0 || pixels.y <= 0) return;
    rt->anchorMin = glm::vec2(0.5f);
    rt->anchorMax = glm::vec2(0.5f);
    rt->sizeDelta = pixels;
    _dirty = true;
}

const engine::Texture* UIProgressBar::texture() const {
    // The path is remembered before loading, so a failed load is not tried again until the path
    // changes.
    if (_loaded != image.Texture) {
        _loaded = image.Texture;
        _texture = image.Texture.empty() ? nullptr : LoadTexture(image.Texture);
    }
    return _texture.get();
}

void UIProgressBar::Draw(engine::RenderFrame& frame, const engine::UIRect& rect, float pixelScale,
                         float alpha) const {
    glm::vec4 c = color;
    c.w *= alpha;
    // Returning here leaves the dirty flag set, so a hidden bar is rebuilt when it next shows.
    if (!image.IsSet() || c.w <= 0.001f) return;
    const bool moved =
        rect.min != _meshRect.min || rect.size != _meshRect.size || pixelScale != _meshScale;
    if (_dirty || moved) {
        _mesh = BuildMesh(rect, pixelScale);
        _meshRect = rect;
        _meshScale = pixelScale;
        _dirty = false;
    }
    const engine::Texture* tex = texture();
    const auto& cols = _mesh.Columns;
    const auto& rows = _mesh.Rows;
    // Adding 1 to the index instead of subtracting 1 from the size keeps an empty mesh from
    // wrapping the unsigned count.
    for (size_t i = 0; i + 1 < cols.size(); ++i) {
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            const glm::vec2 size(cols[i + 1].Pos - cols[i].Pos, rows[r + 1].Pos - rows[r].Pos);
            // At progress 0 the columns share one x, and borders taller than the bar give the
            // middle band a negative height; such cells are skipped.
            if (size.x <= 0 || size.y <= 0) continue;
            engine::OverlayQuad& q = frame.DrawQuad({cols[i].Pos, rows[r].Pos}, size, c, tex);
            q.UvRect = {cols[i].Uv, rows[r].Uv, cols[i + 1].Uv, rows[r + 1].Uv};
            q.Layer = object().layer();
        }
    }
}

void UIProgressBar::DescribeFields(engine::FieldSet& f) {
    engine::Graphic::DescribeFields(f);
    // Progress goes through SetProgress rather than a plain field, so loaded values are clamped as
    // well.
    f.Field("Image", &UIProgressBar::image)
        .Field("BorderSizes", &UIProgressBar::borderSizes)
        .Field("Sliced", &UIProgressBar::sliced)
        .Field("SaveCorners", &UIProgressBar::saveCorners)
        .Custom("Progress",
                [](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                    float value = 0;
                    engine::ReadValue(j, value, ctx);
                    static_cast<UIProgressBar&>(c).SetProgress(value);
                });
}

}  // namespace game
