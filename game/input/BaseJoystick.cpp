/*
 * Keeps one steering vector fed from two sources, pointer and keyboard, and places the knob to
 * match. Update polls the keys each frame but leaves at once while _pointerHeld is set, so each
 * press needs its release before the keys work again. _keyboardSteering marks a value that came
 * from the keys, so letting go of them clears that value and not one a pointer handler set.
 */
#include "game/input/BaseJoystick.h"

#include "game/input/RectTransformExtensions.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {
bool AnyKey(std::string_view a, std::string_view b) {
    return engine::Input::GetKey(a) || engine::Input::GetKey(b);
}
}  // namespace

void BaseJoystick::Awake() {
    _canvas = engine::Ref<engine::Canvas>::From(object().GetComponentInParent<engine::Canvas>());
    // Field loading writes handleLimit directly, past the clamp in SetHandleLimit, so the range is
    // enforced again here.
    handleLimit = std::clamp(handleLimit, 0.0f, 2.0f);
}

void BaseJoystick::SetCamera(engine::CameraComponent* camera) {
    _camera = engine::Ref<engine::CameraComponent>::From(camera);
}

void BaseJoystick::OnPointerDown(const engine::PointerEvent&) {
    PointerPressed();
    OnTouch.Raise();
}

void BaseJoystick::OnDrag(const engine::PointerEvent&) {}

void BaseJoystick::OnPointerUp(const engine::PointerEvent&) {
    PointerReleased();
}

// Reading uses the tap up: a second caller in the same frame gets false.
bool BaseJoystick::IsTap() {
    bool tap = _tap;
    _tap = false;
    return tap;
}

glm::vec2 BaseJoystick::FastDirection() {
    glm::vec2 fast = fastInputVector;
    if (fast != glm::vec2(0.0f)) fastInputVector = glm::vec2(0.0f);
    return fast;
}

// Only the background's object is switched; the steering value stays as it was.
void BaseJoystick::SetVisible(bool visible) {
    _Visible = visible;
    if (auto* base = background.Get()) base->object().SetActive(visible);
}

void BaseJoystick::SetHandleLimit(float limit) {
    handleLimit = std::clamp(limit, 0.0f, 2.0f);
}

void BaseJoystick::SetGraphics(engine::RectTransform* base, engine::RectTransform* knob) {
    background = engine::Ref<engine::RectTransform>::From(base);
    handle = engine::Ref<engine::RectTransform>::From(knob);
}

void BaseJoystick::ClampJoystick() {
    if (joystickMode == JoystickMode::Vertical) inputVector.x = 0.0f;
    if (joystickMode == JoystickMode::Horizontal) inputVector.y = 0.0f;
}

void BaseJoystick::PointerPressed() {
    _pointerHeld = true;
    if (_keyboardSteering) {
        // The finger takes over from the keys; a key value must not linger.
        _keyboardSteering = false;
        inputVector = glm::vec2(0.0f);
        PlaceHandleFromInput();
    }
}

void BaseJoystick::PointerReleased() {
    _pointerHeld = false;
}

float BaseJoystick::BaseWidth() const {
    auto* base = background.Get();
    return base ? base->sizeDelta.x : 0.0f;
}

// With 2 pixels per unit, pixel (100, 40) becomes (50, -20). Without a background one pixel counts
// as one unit.
glm::vec2 BaseJoystick::ToStick(glm::vec2 screenPixel) const {
    auto* base = background.Get();
    glm::vec2 ppu = base ? exPixelsPerUnit(*base) : glm::vec2(1.0f);
    return {screenPixel.x / ppu.x, -screenPixel.y / ppu.y};
}

void BaseJoystick::PlaceHandleFromInput() {
    // For a base 200 wide, limit 1 and input (0, 1), the stick offset is (0, 100) and the anchored
    // position (0, -100).
    SetHandleAnchored(StickToAnchored(inputVector * BaseWidth() * 0.5f * handleLimit));
}

void BaseJoystick::SetBackgroundAnchored(glm::vec2 anchored) {
    if (auto* base = background.Get()) base->anchoredPosition = anchored;
}

void BaseJoystick::SetHandleAnchored(glm::vec2 anchored) {
    if (auto* knob = handle.Get()) knob->anchoredPosition = anchored;
}

void BaseJoystick::Update() {
    SteerWithKeys();
}

void BaseJoystick::SteerWithKeys() {
    if (_pointerHeld) return;
    glm::vec2 keys(0.0f);
    if (AnyKey("D", "Right")) keys.x += 1.0f;
    if (AnyKey("A", "Left")) keys.x -= 1.0f;
    if (AnyKey("W", "Up")) keys.y += 1.0f;
    if (AnyKey("S", "Down")) keys.y -= 1.0f;
    // Opposite keys cancel out and count as no key. The test also keeps a zero vector away from
    // normalize, which would divide by zero.
    if (keys != glm::vec2(0.0f)) {
        inputVector = glm::normalize(keys);
        // The lock comes after normalising, so W and D together on a vertical stick give about
        // 0.71, not 1.
        ClampJoystick();
        PlaceHandleFromInput();
        _keyboardSteering = true;
    } else if (_keyboardSteering) {
        inputVector = glm::vec2(0.0f);
        PlaceHandleFromInput();
        _keyboardSteering = false;
    }
}

void BaseJoystick::DescribeFields(engine::FieldSet& f) {
    f.Field("HandleLimit", &BaseJoystick::handleLimit)
        .Field("JoystickMode", &BaseJoystick::joystickMode)
        .Field("Background", &BaseJoystick::background)
        .Field("Handle", &BaseJoystick::handle);
}

}  // namespace game
