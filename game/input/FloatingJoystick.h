#pragma once

#include "game/input/BaseJoystick.h"

#include <glm/vec3.hpp>

namespace game {

// The stick that appears under the finger and reports direction only (length
// 1 or 0). It waits for SetCamera: until the camera that renders its canvas
// is known, every pointer event is ignored.
class FloatingJoystick : public BaseJoystick {
public:
    void SetCamera(engine::CameraComponent* camera) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    bool ready() const { return _ready; }
    static void DescribeFields(engine::FieldSet& f) { BaseJoystick::DescribeFields(f); }

protected:
    void Awake() override;

private:
    glm::vec3 _defaultPosition{0.0f};
    bool _ready = false;
    bool _pressed = false;
};

}  // namespace game
