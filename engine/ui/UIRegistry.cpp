/*
 * Keeps a World's enabled UI components in lists of plain pointers that it does not own, so a
 * component must be removed before it dies. rootCanvases filters and sorts the canvas list for the
 * UI walk, and FindNamed scans the rectangles in the order they were added.
 */
#include "engine/ui/UIRegistry.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    // Drops every copy of the pointer and keeps the others in order; a pointer that is not listed
    // changes nothing.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

bool ShowsGraphic(const Object& obj) {
    for (const auto& c : obj.components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled())
            return true;
    }
    return false;
}
}  // namespace

UIRegistry& UIRegistry::Of(World& world) {
    return world.Service<UIRegistry>();
}

void UIRegistry::Add(Canvas* canvas) {
    _canvases.push_back(canvas);
}
void UIRegistry::Remove(Canvas* canvas) {
    Erase(_canvases, canvas);
}
void UIRegistry::Add(Graphic* graphic) {
    _graphics.push_back(graphic);
}
void UIRegistry::Remove(Graphic* graphic) {
    Erase(_graphics, graphic);
}
void UIRegistry::Add(UIButton* button) {
    _buttons.push_back(button);
}
void UIRegistry::Remove(UIButton* button) {
    Erase(_buttons, button);
}
void UIRegistry::Add(RectTransform* rect) {
    _rects.push_back(rect);
}
void UIRegistry::Remove(RectTransform* rect) {
    Erase(_rects, rect);
}

// The result refers to the shared _roots list, which the next call refills, so don't call this
// again while looping over it.
const std::vector<Canvas*>& UIRegistry::rootCanvases() const {
    // Made anew each time from the few enabled canvases: one may have been
    // moved under another, or changed its order, since the last frame.
    _roots.clear();
    for (Canvas* c : _canvases) {
        // The search starts at the parent, so a canvas does not find itself and count as nested.
        Transform* p = c->transform().parent();
        if (p && p->object().GetComponentInParent<Canvas>()) continue;
        _roots.push_back(c);
    }
    std::stable_sort(_roots.begin(), _roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return _roots;
}

RectTransform* UIRegistry::FindNamed(std::string_view name) const {
    RectTransform* first = nullptr;
    for (RectTransform* r : _rects) {
        if (r->object().name() != name) continue;
        // A match without an enabled graphic is only a fallback, so the scan goes on past it.
        if (ShowsGraphic(r->object())) return r;
        if (!first) first = r;
    }
    return first;
}

}  // namespace engine
