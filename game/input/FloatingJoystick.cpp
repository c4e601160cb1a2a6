#include "game/input/FloatingJoystick.h"

#include "game/input/RectTransformExtensions.h"

#include "engine/data/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace game {

void FloatingJoystick::Awake() {
    BaseJoystick::Awake();
    SetVisible(true);
    if (auto* base = background.Get()) _defaultPosition = glm::vec3(base->anchoredPosition, 0.0f);
}

void FloatingJoystick::SetCamera(engine::CameraComponent* camera) {
    BaseJoystick::SetCamera(camera);
    _ready = true;
}

// Screen and camera canvases share one layout in this engine (a camera canvas
// covers the window like an overlay), so "the world point of the pointer on
// the canvas plane" is the anchored position that lands on the pointer.
void FloatingJoystick::OnPointerDown(const engine::PointerEvent& e) {
    if (!_ready) return;
    PointerPressed();
    OnTouch.Raise();
    _pressed = true;
    SetVisible(true);
    if (auto* base = background.Get())
        base->anchoredPosition = exAnchoredPositionAt(*base, e.position);
    SetHandleAnchored(glm::vec2(0.0f));
}

void FloatingJoystick::OnDrag(const engine::PointerEvent& e) {
    if (!_ready || !_pressed) return;
    auto* knob = handle.Get();
    if (!knob) return;
    knob->anchoredPosition = exAnchoredPositionAt(*knob, e.position);
    glm::vec2 v = AnchoredToStick(knob->anchoredPosition);
    float len = glm::length(v);
    inputVector = len > 0.00001f ? v / len : glm::vec2(0.0f);
    ClampJoystick();
    PlaceHandleFromInput();
}

void FloatingJoystick::OnPointerUp(const engine::PointerEvent&) {
    if (!_ready || !_pressed) return;
    PointerReleased();
    _pressed = false;
    inputVector = glm::vec2(0.0f);
    SetBackgroundAnchored(glm::vec2(_defaultPosition));
    SetHandleAnchored(glm::vec2(0.0f));
}

}  // namespace game
