#include "game/ui/hud/UIModelHUDVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UIModelHUDVisibilityController::Inject(engine::Injector& injector) {
    injector.Into(_uiModel);
}

void UIModelHUDVisibilityController::Start() {
    if (!_uiModel) return;
    _uiModel->OnHudVisibilityChanged.Add<&UIModelHUDVisibilityController::Apply>(this);
    _subscribed = true;
    Apply();
}

void UIModelHUDVisibilityController::OnDestroy() {
    if (_uiModel && _subscribed)
        _uiModel->OnHudVisibilityChanged.Remove<&UIModelHUDVisibilityController::Apply>(this);
    _subscribed = false;
}

void UIModelHUDVisibilityController::Apply() {
    if (engine::CanvasGroup* group = _holder.Get())
        group->alpha = _uiModel->IsHudHidden() ? 0.0f : 1.0f;
}

void UIModelHUDVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelHUDVisibilityController::_holder);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::UIModelHUDVisibilityController, "UIModelHUDVisibilityController");
