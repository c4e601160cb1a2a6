#pragma once

#include "game/input/FixedJoystick.h"

namespace game {

// A fixed stick that can also float: while not fixed, a press moves the base
// under the finger and the release sends it back to its resting place
// (`fixedScreenPosition`, the base's anchored position in the scene).
class VariableJoystick : public FixedJoystick {
public:
    // Switches between the fixed and the floating base; the base returns to
    // its resting place either way.
    void ChangeFixed(bool joystickFixed);
    bool IsFixed() const { return isFixed; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;

private:
    bool isFixed = true;
    glm::vec2 fixedScreenPosition{0.0f};
};

}  // namespace game
