#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include <glm/vec2.hpp>

namespace engine {

// A rectangle on the screen, in the canvas's units (reference pixels, (0, 0)
// at the top left, y down), from anchors, pivot, anchored position and size.
// The object's local position (x, y) adds to the anchored position and its
// local scale scales the rectangle (and its children) about the pivot, so the
// transform tweens work on UI too.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Screen placement of a rectangle's space: screen = offset + point * scale.
struct UIMap {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    glm::vec2 Apply(glm::vec2 p) const { return offset + p * scale; }
    UIRect Apply(const UIRect& r) const { return {Apply(r.min), r.size * scale}; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Stretches over the whole parent.
    void Stretch();
    // The rectangle in the parent's space, before this object's scale.
    UIRect LocalRect(const UIRect& parent) const;
    // The rectangle in window pixels (the canvas applies its scaler or its
    // world placement); empty when the canvas cannot be shown.
    UIRect ScreenRect() const;
    glm::vec2 ScreenCenter() const { return ScreenRect().center(); }
    Canvas* canvas() const;

    static void DescribeFields(FieldSet& f);

    // The map from this rectangle's space to the screen, and its rect there.
    bool Resolve(UIRect& rect, UIMap& map) const;
    // The same, given what Resolve gives for the parent's RectTransform: a
    // walk down the tree places each rectangle once instead of once per level.
    void PlaceIn(const UIRect& parentRect, const UIMap& parentMap, UIRect& rect, UIMap& map) const;

protected:
    // Kept in the World's UIRegistry while enabled; overrides call these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
