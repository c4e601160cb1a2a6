#include "game/ui/hud/UIModelManualsVisibilityController.h"

#include "game/model/UIModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void UIModelManualsVisibilityController::Inject(engine::Injector& injector) {
    injector.Into(_uiModel);
}

void UIModelManualsVisibilityController::Start() {
    if (!_uiModel) return;
    _uiModel->OnManualsVisibilityChanged.Add<&UIModelManualsVisibilityController::Apply>(this);
    _subscribed = true;
    Apply();
}

void UIModelManualsVisibilityController::OnDestroy() {
    if (_uiModel && _subscribed)
        _uiModel->OnManualsVisibilityChanged.Remove<&UIModelManualsVisibilityController::Apply>(
            this);
    _subscribed = false;
}

// Events reach the controller also while its holder (maybe its own object) is hidden.
void UIModelManualsVisibilityController::Apply() {
    if (engine::Object* holder = _holder.Get()) holder->SetActive(!_uiModel->IsManualHidden());
}

void UIModelManualsVisibilityController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIModelManualsVisibilityController::_holder);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::UIModelManualsVisibilityController,
                          "UIModelManualsVisibilityController");
