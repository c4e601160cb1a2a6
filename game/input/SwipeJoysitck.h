#pragma once

#include "game/input/BaseJoystick.h"

namespace game {

// The stick that comes to the finger: a press puts the base under it, a drag
// inside the base steers in proportion, and a drag beyond the rim steers at
// full length and pulls the base along behind the finger, kept inside the
// reference area. A
// short, short-travelled press is a tap; a short, long one a flick. The base
// is anchored at the bottom centre of a full-screen area of the canvas.
class SwipeJoysitck : public BaseJoystick {
public:
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;

private:
    void RefreshScale();

    float dashMaxTimeDelta = 0.25f;
    float dashMinDistDelta = 500.0f;
    float tapDelay = 0.15f;
    float tapDelta = 50.0f;
    glm::vec2 targetResolution{720.0f, 1280.0f};
    float lastClick = 0.0f;
    glm::vec2 lastPos{0.0f};
    glm::vec2 defaultPosition{0.0f};
    // Centre of the base in stick space.
    glm::vec2 joystickCenter{0.0f};
    // Window pixels per canvas unit, per axis.
    glm::vec2 screenScale{1.0f};
    float joyRadius = 0.0f;
};

}  // namespace game
