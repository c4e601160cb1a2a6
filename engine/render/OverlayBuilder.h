#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawItems.h"
#include "engine/render/FramePlan.h"

#include <vector>

namespace engine {

// Lays out the screen overlay into overlay vertices and as few draw calls as
// its order allows. Flat quads, textured quads (per texture) and text (per
// font) each have a shader of their own; items are regrouped by kind where
// that cannot change the picture: an item is drawn after every earlier item
// it overlaps, items that do not overlap may trade places.
class OverlayBuilder {
public:
    void Build(const std::vector<OverlayItem>& items, const Camera& camera, FramePlan& plan);

    // The part of a quad a fill shows, as a polygon around the quad's centre
    // (pixels, y down; a fan from the first point). Empty when nothing shows.
    static std::vector<glm::vec2> FillPolygon(glm::vec2 half, FillMethod fill, float amount,
                                              bool fromEnd);

private:
    struct Key {
        ShaderKind Shader = ShaderKind::UI;
        const void* Source = nullptr;  // the texture or the font
        bool operator==(const Key&) const = default;
    };
    // One item's triangles, waiting to be put in drawing order.
    struct Piece {
        Key Kind;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
        glm::vec2 Min{0.0f}, Max{0.0f};
        uint32_t Depth = 0;
        uint32_t KindId = 0;
    };

    void AddQuad(const OverlayQuad& quad, FramePlan& plan);
    void AddText(const OverlayText& text, FramePlan& plan);
    void AddPiece(const Key& kind, uint32_t firstVertex, uint32_t firstIndex, FramePlan& plan);
    void Order();

    glm::ivec2 _viewport{1};
    std::vector<Piece> _pieces;
    std::vector<uint32_t> _indices;  // triangles of all pieces, in listed order
    std::vector<Key> _kinds;
    std::vector<std::vector<uint32_t>> _cells;  // pieces touching each cell of a screen grid
    std::vector<uint32_t> _sorted;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace engine
