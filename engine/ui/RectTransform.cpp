/*
 * Works out where a UI rectangle lies in its parent's space and in window pixels. Resolve climbs
 * the parents to a canvas's root rectangle, then PlaceIn runs at each level on the way back,
 * taking the rectangle from LocalRect and folding scale and offset into the map that ScreenRect
 * applies last. While enabled, the component is listed in its World's UIRegistry.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

UIRect RectTransform::LocalRect(const UIRect& parent) const {
    glm::vec2 a0 = parent.min + anchorMin * parent.size;
    glm::vec2 a1 = parent.min + anchorMax * parent.size;
    // sizeDelta adds to the span between the anchors. With a parent 200 wide at 0, anchors 0 and
    // 1, pivot 0.5 and sizeDelta -20, the size is 180, the pivot falls at 100 and the rectangle
    // starts at 10.
    glm::vec2 size = (a1 - a0) + sizeDelta;
    glm::vec2 offset = anchoredPosition + glm::vec2(transform().localPosition());
    glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + offset;
    return {pivotPoint - pivot * size, size};
}

Canvas* RectTransform::canvas() const {
    return object().GetComponentInParent<Canvas>();
}

bool RectTransform::Resolve(UIRect& rect, UIMap& map) const {
    UIRect parentRect;
    UIMap parentMap;
    Transform* parent = transform().parent();
    RectTransform* parentRt = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
    Canvas* own = object().GetComponent<Canvas>();
    if (own) {
        // The canvas's own rectangle is the root of its tree.
        if (!own->Root(rect, map)) return false;
        return true;
    }
    // A parent without a RectTransform ends the climb: the nearest canvas's root rectangle then
    // stands in for the parent's.
    if (parentRt) {
        if (!parentRt->Resolve(parentRect, parentMap)) return false;
    } else {
        Canvas* c = canvas();
        if (!c || !c->Root(parentRect, parentMap)) return false;
    }
    PlaceIn(parentRect, parentMap, rect, map);
    return true;
}

void RectTransform::PlaceIn(const UIRect& parentRect, const UIMap& parentMap, UIRect& rect,
                            UIMap& map) const {
    rect = LocalRect(parentRect);
    glm::vec2 s(transform().localScale());
    glm::vec2 pivotPoint = rect.min + rect.size * pivot;
    // Scale about the pivot, then the parent's placement.
    map.scale = parentMap.scale * s;
    // The offset keeps the pivot still under scaling: under an unscaled parent at 0, a pivot at
    // 100 with scale 0.5 gives offset 50, and 50 + 100 * 0.5 is 100 again.
    map.offset = parentMap.offset + parentMap.scale * (pivotPoint - pivotPoint * s);
}

UIRect RectTransform::ScreenRect() const {
    UIRect rect;
    UIMap map;
    if (!Resolve(rect, map)) return {};
    return map.Apply(rect);
}

void RectTransform::DescribeFields(FieldSet& f) {
    f.Field("AnchorMin", &RectTransform::anchorMin)
        .Field("AnchorMax", &RectTransform::anchorMax)
        .Field("Pivot", &RectTransform::pivot)
        .Field("AnchoredPosition", &RectTransform::anchoredPosition)
        .Field("Size", &RectTransform::sizeDelta)
        .Custom("Stretch", [](Component& c, const nlohmann::json& j, LoadContext&) {
            if (j.is_boolean() && j.get<bool>()) static_cast<RectTransform&>(c).Stretch();
        });
}

void RectTransform::OnEnable() {
    UIRegistry::Of(world()).Add(this);
}
void RectTransform::OnDisable() {
    UIRegistry::Of(world()).Remove(this);
}

}  // namespace engine
