/*
 * Drives a unit's animator through its parameters and remembers the last requested state and walk
 * speed. The animator is looked up on waking unless the file named one, and each start-up can
 * reapply the weight of layer 1. The calls check the weak handle afresh, so the animator may
 * disappear while the unit lives on.
 */
#include "game/units/UnitAnimate.h"

#include "game/units/AnimationParameters.h"
#include "game/utils/TweenHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void UnitAnimate::Awake() {
    if (!_animator)
        _animator = engine::Ref<engine::Animator>::From(
            object().GetComponentInChildren<engine::Animator>(true));
}

void UnitAnimate::Init(const UnitModules& modules) {
    _unitModules = modules;
    engine::Animator* animator = _animator.Get();
    // A weight of 0 counts as a setting and is applied; only a negative one is skipped.
    if (animator && _topLayerWeight >= 0.0f) animator->SetLayerWeight(1, _topLayerWeight);
}

// Resets the state and playback speed only: the walk speed, the prop flags and the layer weight
// keep their values.
void UnitAnimate::AMReest() {
    _currentState = eAnimState::Idle;
    if (engine::Animator* animator = _animator.Get()) {
        animator->speed = 1.0f;
        animator->SetInteger(AnimationParameters::AnimatorState(), 0);
    }
}

// The animator receives the enum's numeric value, so reordering eAnimState changes which state it
// is told.
void UnitAnimate::AMSetState(eAnimState state) {
    _currentState = state;
    if (engine::Animator* animator = _animator.Get())
        animator->SetInteger(AnimationParameters::AnimatorState(), static_cast<int>(state));
}

void UnitAnimate::AMSetWalkSpeed(float speed) {
    _currentSpeed = speed;
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat(AnimationParameters::WalkSpeed(), speed);
}

void UnitAnimate::AMSetCargo(bool on) {
    SetBool(AnimationParameters::HasCargo(), on);
}

void UnitAnimate::AMSetSign(bool on) {
    SetBool(AnimationParameters::HasSign(), on);
}

void UnitAnimate::AMSetSpeaker(bool on) {
    SetBool(AnimationParameters::HasSpeaker(), on);
}

void UnitAnimate::AMSetTopLayer(float weight) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // A newer request wins outright instead of racing the older tween.
    _topLayerTween.Kill();
    _topLayerTween = TweenExtensions::DoWeightPower(*animator, weight, 0.3f, 1);
}

void UnitAnimate::SetBool(int32_t id, bool on) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(id, on);
}

void UnitAnimate::DescribeFields(engine::FieldSet& f) {
    f.Field("Animator", &UnitAnimate::_animator)
        .Field("TopLayerWeight", &UnitAnimate::_topLayerWeight);
}

}  // namespace game
