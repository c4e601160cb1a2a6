/*
 * Supplies the HUD's event and turns its hidden flag into a group's opacity, when the base class
 * asks.
 */
#include "game/ui/hud/UIModelHUDVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/data/FieldRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::Event<>& UIModelHUDVisibilityController::Changed(UIModel& model) const {
    return model.OnHudVisibilityChanged;
}

void UIModelHUDVisibilityController::Apply(const UIModel& model) {
    // Only alpha is written, so the group's other settings stay as they are.
    if (engine::CanvasGroup* group = _holder.Get())
        group->alpha = model.IsHudHidden() ? 0.0f : 1.0f;
}

void UIModelHUDVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelHUDVisibilityController::_holder);
}

}  // namespace game
