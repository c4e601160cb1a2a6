/*
 * Shows or hides a cover through its canvas group's alpha and raycast flag, without deactivating
 * any object. Without a group, Show and Hide do nothing.
 */
#include "game/ui/overlay/UiOverlayScreenController.h"

#include "engine/data/FieldRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UiOverlayScreenController::Show() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
    }
}

void UiOverlayScreenController::Hide() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

bool UiOverlayScreenController::IsShown() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    // Both conditions must hold: alpha 0.5 with raycasts blocked counts as shown, alpha 0 does
    // not.
    return group && group->blocksRaycasts && group->alpha > 0.0f;
}

void UiOverlayScreenController::DescribeFields(engine::FieldSet& f) {
    f.Field("CanvasGroup", &UiOverlayScreenController::_canvasGroup);
}

}  // namespace game
