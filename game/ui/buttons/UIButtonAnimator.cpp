/*
 * Scales a target down on a button's press and back on its release. Awake records the resting
 * scale, the enable pair attaches the two touch handlers, and `_pressed` makes them alternate: a
 * second press or a stray release is ignored.
 */
#include "game/ui/buttons/UIButtonAnimator.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void UIButtonAnimator::Awake() {
    if (!_button)
        _button = engine::Ref<engine::UIButton>::From(object().GetComponent<engine::UIButton>());
    // Read once, before any press. Both tweens aim at values derived from it, so quick repeated
    // presses cannot shrink the target step by step.
    _originalScale = Target()->localScale();
}

void UIButtonAnimator::OnEnable() {
    if (engine::UIButton* button = _button.Get()) {
        button->onDown.Add<&UIButtonAnimator::OnTouchDown>(this);
        button->onUp.Add<&UIButtonAnimator::OnTouchUp>(this);
    }
}

void UIButtonAnimator::OnDisable() {
    if (engine::UIButton* button = _button.Get()) {
        button->onDown.Remove<&UIButtonAnimator::OnTouchDown>(this);
        button->onUp.Remove<&UIButtonAnimator::OnTouchUp>(this);
    }
}

engine::Transform* UIButtonAnimator::Target() const {
    // Without a configured target object the component scales its own transform.
    return _targetTransform ? &_targetTransform->transform() : &transform();
}

void UIButtonAnimator::OnTouchDown() {
    if (!_animationsActive || _pressed) return;
    // Ends the previous tween first, so two tweens never write the same scale.
    _scaleTween.Kill(true);
    // Each direction takes half the time: with the defaults, 0.075 s down to 95 percent and 0.075
    // s back.
    _scaleTween =
        engine::Tweens::Scale(*Target(), _originalScale * _pressScaleMul, _pressScaleTime * 0.5f)
            .SetUpdate(true);
    _pressed = true;
}

void UIButtonAnimator::OnTouchUp() {
    if (!_animationsActive || !_pressed) return;
    _scaleTween.Kill(true);
    _scaleTween =
        engine::Tweens::Scale(*Target(), _originalScale, _pressScaleTime * 0.5f).SetUpdate(true);
    _pressed = false;
}

void UIButtonAnimator::DescribeFields(engine::FieldSet& f) {
    f.Field("Button", &UIButtonAnimator::_button)
        .Field("TargetTransform", &UIButtonAnimator::_targetTransform)
        .Field("PressScaleMul", &UIButtonAnimator::_pressScaleMul)
        .Field("PressScaleTime", &UIButtonAnimator::_pressScaleTime);
}

}  // namespace game
