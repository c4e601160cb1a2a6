/*
 * Turns pointer events into a button's pressed state and its events. Down and click need
 * IsInteractable(), while up looks only at _pressed, so a button switched off in mid-press still
 * reports its release.
 */
#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

bool UIButton::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the button's own transform, so a group on the same object counts too. One group
    // that is off decides, whatever nearer groups say.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* g = t->object().GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    }
    return true;
}

void UIButton::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    _pressed = true;
    onDown.Raise();
}

void UIButton::OnPointerUp(const PointerEvent&) {
    if (!_pressed) return;
    // Cleared before raising, so onUp handlers already read pressed() as false.
    _pressed = false;
    onUp.Raise();
}

void UIButton::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // Before the handlers: a click that closes its window still sounds.
    if (!clickSound.empty()) Audio::Play(clickSound, 0.7f);
    onClick.Raise();
}

void UIButton::DescribeFields(FieldSet& f) {
    f.Field("Interactable", &UIButton::interactable);
    f.Field("ClickSound", &UIButton::clickSound);
}

void UIButton::OnEnable() {
    UIRegistry::Of(world()).Add(this);
}
void UIButton::OnDisable() {
    UIRegistry::Of(world()).Remove(this);
}

}  // namespace engine
