#pragma once

#include "game/input/IJoystick.h"
#include "game/input/JoystickMode.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace game {

// The shared part of the on-screen sticks: the steering value with its axis
// lock, the one-shot tap and flick, visibility, and steering from the
// keyboard (WASD or the arrow keys) while no finger holds the stick. The kinds
// derived from it turn the UI system's pointer events into `inputVector`.
//
// Window pixels have y down; the stick works in "stick space", canvas units
// with y up, so pushing towards the top of the screen steers (0, 1). Anchored
// positions of `background` and `handle` are y down and are flipped on the way.
class BaseJoystick : public engine::Component,
                     public IJoystick,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    // Raised on pointer down by this base and the floating kind.
    engine::Event<> OnTouch;

    bool IsTap() override;
    float Horizontal() const override { return inputVector.x; }
    float Vertical() const override { return inputVector.y; }
    glm::vec2 Direction() const override { return inputVector; }
    bool Visible() const override { return _Visible; }
    // Stores the flag and shows or hides the background object.
    void SetVisible(bool visible);
    glm::vec2 FastDirection() override;
    void SetCamera(engine::CameraComponent* camera) override;

    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // Scene settings, for code that builds a stick itself.
    void SetJoystickMode(JoystickMode mode) { joystickMode = mode; }
    void SetHandleLimit(float limit);
    void SetGraphics(engine::RectTransform* base, engine::RectTransform* knob);
    engine::RectTransform* Background() const { return background.Get(); }
    engine::RectTransform* Handle() const { return handle.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Update() override;

    // Applies the axis lock to inputVector.
    void ClampJoystick();

    // The derived kinds call these from their pointer handlers, so the
    // keyboard knows when a finger holds the stick.
    void PointerPressed();
    void PointerReleased();

    float BaseWidth() const;
    // A window pixel in stick space (only differences between such points
    // carry meaning).
    glm::vec2 ToStick(glm::vec2 screenPixel) const;
    static glm::vec2 AnchoredToStick(glm::vec2 anchored) { return {anchored.x, -anchored.y}; }
    static glm::vec2 StickToAnchored(glm::vec2 stick) { return {stick.x, -stick.y}; }
    // Puts the knob at inputVector × base width × 0.5 × handleLimit.
    void PlaceHandleFromInput();
    void SetBackgroundAnchored(glm::vec2 anchored);
    void SetHandleAnchored(glm::vec2 anchored);

    float handleLimit = 1.0f;
    JoystickMode joystickMode = JoystickMode::AllAxis;
    glm::vec2 inputVector{0.0f};
    glm::vec2 fastInputVector{0.0f};
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CameraComponent> _camera;
    bool _tap = false;
    bool _Visible = true;

private:
    void SteerWithKeys();

    bool _pointerHeld = false;
    bool _keyboardSteering = false;
};

}  // namespace game
