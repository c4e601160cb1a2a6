#pragma once

#include "engine/core/Fwd.h"

#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class UIButton;

// The canvases, graphics, buttons and rectangles of one World that are active
// and enabled, kept by the components themselves as they enable and disable,
// so that drawing, touches and lookups by name never search the scene. It
// goes with its World.
class UIRegistry {
public:
    // The World's registry, made on first use.
    static UIRegistry& Of(World& world);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);
    void Add(UIButton* button);
    void Remove(UIButton* button);
    void Add(RectTransform* rect);
    void Remove(RectTransform* rect);

    // Canvases that are no other canvas's child, by sorting order, then in
    // the order they were made.
    const std::vector<Canvas*>& rootCanvases() const;
    const std::vector<Graphic*>& graphics() const { return _graphics; }
    const std::vector<UIButton*>& buttons() const { return _buttons; }
    // The enabled rectangle of an object with that name that shows a graphic,
    // else the first with that name; nullptr when there is none.
    RectTransform* FindNamed(std::string_view name) const;

private:
    std::vector<Canvas*> _canvases;
    std::vector<Graphic*> _graphics;
    std::vector<UIButton*> _buttons;
    std::vector<RectTransform*> _rects;
    mutable std::vector<Canvas*> _roots;
};

}  // namespace engine
