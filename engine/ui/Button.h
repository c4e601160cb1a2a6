#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace engine {

// A tappable rectangle: onClick runs when a pointer that went down on it
// comes up on it again, while it is interactable (and no group above says
// otherwise). onDown/onUp report the press for animations. A click plays
// clickSound from the sound bank (nothing when the bank has no such sound).
class UIButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    bool interactable = true;
    std::string clickSound = "button";
    Event<> onClick;
    Event<> onDown;
    Event<> onUp;

    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    static void DescribeFields(FieldSet& f);

protected:
    // Kept in the World's UIRegistry while enabled; overrides call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _pressed = false;
};

}  // namespace engine
