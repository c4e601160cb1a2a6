/*
 * Switches a touch-catching object on and off, with its active flag as the only state and no event
 * to listeners; a caller that needs the state asks IsUiBlocked.
 */
#include "game/ui/overlay/UiOverlayUiBlockerController.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void UiOverlayUiBlockerController::Awake() {
    Unblock();
}

void UiOverlayUiBlockerController::Block() {
    if (_inputBlocker) _inputBlocker->SetActive(true);
}

void UiOverlayUiBlockerController::Unblock() {
    if (_inputBlocker) _inputBlocker->SetActive(false);
}

bool UiOverlayUiBlockerController::IsUiBlocked() const {
    // An unwired blocker reads as not blocked.
    return _inputBlocker && _inputBlocker->activeSelf();
}

void UiOverlayUiBlockerController::DescribeFields(engine::FieldSet& f) {
    f.Field("InputBlocker", &UiOverlayUiBlockerController::_inputBlocker);
}

}  // namespace game
