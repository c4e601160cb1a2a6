/*
 * Supplies the buttons' event and the reaction to it; the base class decides when Apply runs.
 */
#include "game/ui/hud/UIModelButtonsVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

engine::Event<>& UIModelButtonsVisibilityController::Changed(UIModel& model) const {
    return model.OnButtonsVisibilityChanged;
}

void UIModelButtonsVisibilityController::Apply(const UIModel& model) {
    // The model's flag means hidden, hence the negation. Without a holder the change has no
    // effect.
    if (engine::Object* holder = _holder.Get()) holder->SetActive(!model.IsButtonHidden());
}

void UIModelButtonsVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelButtonsVisibilityController::_holder);
}

}  // namespace game
