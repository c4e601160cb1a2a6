/*
 * Ties the manuals' visibility event to a holder object: the holder is switched on when the
 * model's hidden flag is false and off when it is true, and a missing holder is skipped.
 */
#include "game/ui/hud/UIModelManualsVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

engine::Event<>& UIModelManualsVisibilityController::Changed(UIModel& model) const {
    return model.OnManualsVisibilityChanged;
}

void UIModelManualsVisibilityController::Apply(const UIModel& model) {
    if (engine::Object* holder = _holder.Get()) holder->SetActive(!model.IsManualHidden());
}

void UIModelManualsVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelManualsVisibilityController::_holder);
}

}  // namespace game
