#pragma once

#include "engine/core/Fwd.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

// The picture a progress bar is cut from. Borders are the nine-slice margins in
// sprite pixels; the UV rectangle has v0 at the top. A sprite with a size but
// no texture is plain white (tinted by the bar's colour).
struct ProgressBarSprite {
    std::string Texture;                   // asset path
    glm::vec2 Size{0.0f};                  // pixels; from the texture when not given
    glm::vec4 Border{0.0f};                // left, bottom, right, top
    glm::vec4 Uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v top, u1, v bottom

    bool IsSet() const { return !Texture.empty() || (Size.x > 0 && Size.y > 0); }
    bool HasBorder() const {
        return Border.x != 0 || Border.y != 0 || Border.z != 0 || Border.w != 0;
    }
    // The UV rectangle inside the borders, for a sprite of `pixels` size.
    glm::vec4 InnerUv(glm::vec2 pixels) const;
};
// {"Texture": "...", "Size": [w, h], "Border": [l, b, r, t], "Uv": [u0, v0, u1, v1]}
void ReadFromJson(const nlohmann::json& j, ProgressBarSprite& out);

// The bar's mesh as a grid: every column (x, u) meets every row (y, v) in a
// vertex, and neighbouring columns are joined by two triangles per row band.
// Positions are in the units of the rectangle it was built for, y down.
struct ProgressBarMesh {
    struct Line {
        float Pos = 0;
        float Uv = 0;
    };
    std::vector<Line> Columns;  // left to right
    std::vector<Line> Rows;     // top to bottom: 2 simple, 4 sliced
    glm::vec4 Color{1.0f};

    bool Empty() const { return Columns.size() < 2 || Rows.size() < 2; }
    size_t VertexCount() const { return Columns.size() * Rows.size(); }
    size_t TriangleCount() const {
        return Empty() ? 0 : (Columns.size() - 1) * (Rows.size() - 1) * 2;
    }
    float Right() const { return Columns.empty() ? 0 : Columns.back().Pos; }
};

// A horizontal fill bar that builds its own mesh from one sprite: the filled
// part grows from the left edge to Progress of the width. A bordered sprite
// keeps its border art: "sliced-clipped" cuts the full nine-slice at the fill
// edge, "sliced-with-caps" keeps both end caps whole and stretches the middle.
// Without a sprite nothing is drawn.
class UIProgressBar : public engine::Graphic {
public:
    enum class Mode : int32_t { Simple = 0, SlicedClipped = 1, SlicedWithCaps = 2 };

    ProgressBarSprite image;
    float borderSizes = 1.0f;  // scale of the sprite's borders, in rectangle units
    bool sliced = true;
    bool saveCorners = true;

    UIProgressBar() { raycastTarget = false; }

    float Progress() const { return _progress; }
    // Clamped to 0..1 (NaN reads as 0); marks the mesh for rebuild.
    void SetProgress(float value);
    void SetVerticesDirty() { _dirty = true; }
    bool IsMeshDirty() const { return _dirty; }

    Mode DrawMode() const;
    // The mesh for a rectangle whose units are `unitScale` pixels each (the
    // borders scale with it).
    ProgressBarMesh BuildMesh(const engine::UIRect& rect, float unitScale = 1.0f) const;
    // Anchors the rectangle at the parent's centre and sizes it to the sprite.
    void SetNativeSize();

    void Draw(engine::RenderFrame& frame, const engine::UIRect& rect, float pixelScale,
              float alpha) const override;
    static void DescribeFields(engine::FieldSet& f);

private:
    glm::vec2 SpritePixels() const;
    const engine::Texture* texture() const;

    float _progress = 0.5f;
    mutable bool _dirty = true;
    mutable ProgressBarMesh _mesh;
    mutable engine::UIRect _meshRect;
    mutable float _meshScale = 0;
    mutable std::shared_ptr<const engine::Texture> _texture;
    mutable std::string _loaded;
};

}  // namespace game
