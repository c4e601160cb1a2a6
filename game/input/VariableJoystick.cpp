/*
 * Adds a floating mode to the fixed stick by moving the base around the inherited press and
 * release handling.
 */
#include "game/input/VariableJoystick.h"

#include "game/input/RectTransformExtensions.h"

#include "engine/data/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game {

void VariableJoystick::Start() {
    if (auto* base = background.Get()) fixedScreenPosition = base->anchoredPosition;
}

// Call it after Start: until then the resting place is still (0, 0).
void VariableJoystick::ChangeFixed(bool joystickFixed) {
    isFixed = joystickFixed;
    SetBackgroundAnchored(fixedScreenPosition);
    SetHandleAnchored(glm::vec2(0.0f));
}

void VariableJoystick::OnPointerDown(const engine::PointerEvent& e) {
    if (!isFixed) {
        if (auto* base = background.Get())
            base->anchoredPosition = exAnchoredPositionAt(*base, e.position);
    }
    // The base has to move first, so that whatever is measured from its centre during the press
    // starts at the finger.
    FixedJoystick::OnPointerDown(e);
}

void VariableJoystick::OnPointerUp(const engine::PointerEvent& e) {
    FixedJoystick::OnPointerUp(e);
    if (!isFixed) SetBackgroundAnchored(fixedScreenPosition);
}

void VariableJoystick::DescribeFields(engine::FieldSet& f) {
    FixedJoystick::DescribeFields(f);
    f.Field("IsFixed", &VariableJoystick::isFixed);
}

}  // namespace game
