#include "game/ui/hud/UIModelButtonsVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void UIModelButtonsVisibilityController::Inject(engine::Injector& injector) {
    injector.Into(_uiModel);
}

void UIModelButtonsVisibilityController::Start() {
    if (!_uiModel) return;
    _uiModel->OnButtonsVisibilityChanged.Add<&UIModelButtonsVisibilityController::Apply>(this);
    _subscribed = true;
    Apply();
}

void UIModelButtonsVisibilityController::OnDestroy() {
    if (_uiModel && _subscribed)
        _uiModel->OnButtonsVisibilityChanged.Remove<&UIModelButtonsVisibilityController::Apply>(
            this);
    _subscribed = false;
}

// Events reach the controller also while its holder (maybe its own object) is hidden.
void UIModelButtonsVisibilityController::Apply() {
    if (engine::Object* holder = _holder.Get()) holder->SetActive(!_uiModel->IsButtonHidden());
}

void UIModelButtonsVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelButtonsVisibilityController::_holder);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::UIModelButtonsVisibilityController,
                          "UIModelButtonsVisibilityController");
