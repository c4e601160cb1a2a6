/*
 * Passes a UI button's clicks on to a replaceable callback and then to the tap controller. Awake
 * fills in the references, and OnEnable and OnDisable add and remove the same listener, so a
 * disabled component hears no clicks.
 */
#include "game/ui/buttons/UIBasicButton.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Button.h"
#include "game/input/ScreenTapController.h"
#include "game/ui/buttons/UIButtonAnimator.h"

namespace game {

void UIBasicButton::Inject(engine::Injector& injector) {
    injector.Into(ScrrenTapController);
}

void UIBasicButton::Awake() {
    // A button set in the scene data wins; the lookup on this object is only the fallback.
    if (!_button)
        _button = engine::Ref<engine::UIButton>::From(object().GetComponent<engine::UIButton>());
    if (!_animations)
        _animations =
            engine::Ref<UIButtonAnimator>::From(object().GetComponent<UIButtonAnimator>());
}

void UIBasicButton::OnEnable() {
    if (engine::UIButton* b = _button.Get()) b->onClick.Add<&UIBasicButton::OnClick>(this);
}

void UIBasicButton::OnDisable() {
    if (engine::UIButton* b = _button.Get()) b->onClick.Remove<&UIBasicButton::OnClick>(this);
}

void UIBasicButton::SetInteractivity(bool active) {
    if (engine::UIButton* b = _button.Get()) b->interactable = active;
    // Switched together with the button, so one that refuses clicks does not shrink under the
    // finger either.
    if (UIButtonAnimator* a = _animations.Get()) a->SetActive(active);
}

void UIBasicButton::OnClick() {
    // A copy: the callback may replace or clear itself (a popup that closes).
    if (auto callback = _onClick) callback();
    // Runs with or without a callback, so a button that does nothing else still reports the tap.
    if (ScreenTapController* tap = ScrrenTapController.Get()) tap->Tap();
}

void UIBasicButton::DescribeFields(engine::FieldSet& f) {
    f.Field("Button", &UIBasicButton::_button).Field("Animations", &UIBasicButton::_animations);
}

}  // namespace game
