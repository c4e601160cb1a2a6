#include "game/input/RectTransformExtensions.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
struct Placement {
    engine::UIRect local;
    engine::UIMap map;
    glm::vec2 parentPixelsPerUnit{1.0f};
};

// The rectangle's own scale is folded into its map; take it out again to get
// the parent's. A zero scale leaves nothing to divide by.
bool Place(const engine::RectTransform& rect, Placement& out) {
    if (!rect.Resolve(out.local, out.map)) return false;
    glm::vec2 own(rect.transform().localScale());
    if (own.x == 0.0f || own.y == 0.0f) return false;
    out.parentPixelsPerUnit = out.map.scale / own;
    return out.parentPixelsPerUnit.x != 0.0f && out.parentPixelsPerUnit.y != 0.0f;
}
}  // namespace

glm::vec2 exPixelsPerUnit(const engine::RectTransform& rect) {
    Placement p;
    return Place(rect, p) ? p.parentPixelsPerUnit : glm::vec2(1.0f);
}

glm::vec2 exAnchoredPositionAt(const engine::RectTransform& rect, glm::vec2 screenPixel) {
    Placement p;
    if (!Place(rect, p)) return rect.anchoredPosition;
    // The pivot is the fixed point of the rectangle's own scale, so its screen
    // place depends on the parent's map alone.
    glm::vec2 pivotScreen = p.map.Apply(p.local.min + p.local.size * rect.pivot);
    return rect.anchoredPosition + (screenPixel - pivotScreen) / p.parentPixelsPerUnit;
}

}  // namespace game
