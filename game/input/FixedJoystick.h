#pragma once

#include "game/input/BaseJoystick.h"

namespace game {

// The stick whose base stays where the scene put it: the value is the
// finger's offset from the base's centre, in proportion inside the rim and at
// full length beyond it. A short, long-travelled press records a flick; there
// is no tap.
class FixedJoystick : public BaseJoystick {
public:
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    // Steers from the pointer's offset to the base's current screen centre.
    void SteerTowards(glm::vec2 screenPixel);

    float dashMaxTimeDelta = 0.25f;
    float dashMinDistDelta = 500.0f;
    float lastClick = 0.0f;
    glm::vec2 lastPos{0.0f};
};

}  // namespace game
