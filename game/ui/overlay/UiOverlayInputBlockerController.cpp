/*
 * Switches one blocker object on and off and tells listeners after each switch; the object's own
 * active flag is the only state kept.
 */
#include "game/ui/overlay/UiOverlayInputBlockerController.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void UiOverlayInputBlockerController::Awake() {
    Unblock();
}

void UiOverlayInputBlockerController::Block() {
    if (_inputBlocker) _inputBlocker->SetActive(true);
    // Raised after the switch, so a listener that asks IsUiBlocked reads the new state.
    OnUiBlockStatusUpdate.Raise();
}

void UiOverlayInputBlockerController::Unblock() {
    if (_inputBlocker) _inputBlocker->SetActive(false);
    OnUiBlockStatusUpdate.Raise();
}

bool UiOverlayInputBlockerController::IsUiBlocked() const {
    // Without a wired blocker this stays false, even after Block.
    return _inputBlocker && _inputBlocker->activeSelf();
}

void UiOverlayInputBlockerController::DescribeFields(engine::FieldSet& f) {
    f.Field("InputBlocker", &UiOverlayInputBlockerController::_inputBlocker);
}

}  // namespace game
