/*
 * Steers by the finger's offset from the centre of the base and, on release, may leave a flick in
 * fastInputVector. OnPointerDown stores the time and place that OnPointerUp measures against, so
 * the release depends on the press before it.
 */
#include "game/input/FixedJoystick.h"

#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace game {

void FixedJoystick::OnPointerDown(const engine::PointerEvent& e) {
    BaseJoystick::OnPointerDown(e);
    lastClick = static_cast<float>(engine::Time::time());
    lastPos = e.position;
    // A finger put down off-centre steers at once, before it moves.
    SteerTowards(e.position);
}

void FixedJoystick::OnDrag(const engine::PointerEvent& e) {
    SteerTowards(e.position);
}

void FixedJoystick::SteerTowards(glm::vec2 screenPixel) {
    auto* base = background.Get();
    if (!base) return;
    glm::vec2 delta = ToStick(screenPixel) - ToStick(base->ScreenCenter());
    float radius = BaseWidth() * 0.5f;
    float len = glm::length(delta);
    // A base without width would mean dividing by zero. With radius 100, a finger 50 to the right
    // steers 0.5, and one 250 away is cut to length 1.
    if (radius <= 0.0f) {
        inputVector = glm::vec2(0.0f);
    } else if (len <= radius) {
        inputVector = delta / radius;
    } else {
        inputVector = delta / len;
    }
    ClampJoystick();
    PlaceHandleFromInput();
}

void FixedJoystick::OnPointerUp(const engine::PointerEvent& e) {
    BaseJoystick::OnPointerUp(e);
    float dt = static_cast<float>(engine::Time::time()) - lastClick;
    glm::vec2 d = ToStick(e.position) - ToStick(lastPos);
    float dist = glm::length(d);
    inputVector = glm::vec2(0.0f);
    // A flick must be both quick and long enough, in stick units. Only its direction is kept,
    // until FastDirection collects it.
    if (dt < dashMaxTimeDelta && dist > dashMinDistDelta) {
        fastInputVector = dist > 0.00001f ? d / dist : glm::vec2(0.0f);
    }
    SetHandleAnchored(glm::vec2(0.0f));
}

void FixedJoystick::DescribeFields(engine::FieldSet& f) {
    BaseJoystick::DescribeFields(f);
    f.Field("DashMaxTimeDelta", &FixedJoystick::dashMaxTimeDelta)
        .Field("DashMinDistDelta", &FixedJoystick::dashMinDistDelta);
}

}  // namespace game
