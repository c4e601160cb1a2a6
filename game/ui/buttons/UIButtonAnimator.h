#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace game {

// Shrinks a button's target while it is pressed and springs it back on
// release, in unscaled time (so also while the game is paused). It listens to
// the press of `_button`, by default the button on its own object.
class UIButtonAnimator : public engine::Component {
public:
    // Whether presses animate (SetInteractivity of the button sets it).
    void SetActive(bool active) { _animationsActive = active; }
    bool AnimationsActive() const { return _animationsActive; }
    bool Pressed() const { return _pressed; }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouchDown();
    void OnTouchUp();
    engine::Transform* Target() const;

    engine::Ref<engine::UIButton> _button;
    engine::Ref<engine::Object> _targetTransform;
    float _pressScaleMul = 0.95f;
    float _pressScaleTime = 0.15f;  // seconds for a press and its release together

    glm::vec3 _originalScale{1.0f};
    engine::TweenHandle _scaleTween;
    bool _animationsActive = true;
    bool _pressed = false;
};

}  // namespace game
