/*
 * Moves its own rect between anchored y 0 and one bar height below, as the overlay's blocker tells
 * it. Start subscribes and OnDestroy unsubscribes; between them each event rereads the blocker's
 * state.
 */
#include "game/ui/hud/UIButtonsHider.h"

#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIButtonsHider::Inject(engine::Injector& injector) {
    injector.Into(_blocker);
}

void UIButtonsHider::Start() {
    UiOverlayInputBlockerController* blocker = _blocker.Get();
    if (!blocker) return;
    blocker->OnUiBlockStatusUpdate.Add<&UIButtonsHider::OnUiBlockStatusUpdate>(this);
    _subscribed = true;
}

void UIButtonsHider::OnDestroy() {
    if (UiOverlayInputBlockerController* blocker = _blocker.Get(); blocker && _subscribed) {
        blocker->OnUiBlockStatusUpdate.Remove<&UIButtonsHider::OnUiBlockStatusUpdate>(this);
    }
    _subscribed = false;
}

void UIButtonsHider::OnUiBlockStatusUpdate() {
    auto* rect = object().GetComponent<engine::RectTransform>();
    UiOverlayInputBlockerController* blocker = _blocker.Get();
    if (!rect || !blocker) return;
    engine::UIRect own;
    engine::UIMap map;
    // A bar resolved to 120 high slides to y 120; sizeDelta stands in when the rect can't be
    // resolved.
    const float height = rect->Resolve(own, map) ? own.size.y : rect->sizeDelta.y;
    // Canvas y runs down, so out of view below is +height.
    const float y = blocker->IsUiBlocked() ? height : 0.0f;
    // The old slide is dropped where it stands, so a quick reversal starts from the current
    // position and two slides don't fight over it.
    engine::Tweens::Kill(*rect, false);
    TweenExtensions::DoAnchoredMove(*rect, {rect->anchoredPosition.x, y}, SLIDE_TIME);
}

}  // namespace game
