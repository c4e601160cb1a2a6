/*
 * Routes the event picked by the subclass through OnChanged to the subclass's Apply.
 */
#include "game/ui/hud/UIModelVisibilityFollower.h"

#include "game/model/UIModel.h"

#include "engine/inject/Injector.h"

namespace game {

void UIModelVisibilityFollower::Inject(engine::Injector& injector) {
    injector.Into(_uiModel);
}

void UIModelVisibilityFollower::Start() {
    if (!_uiModel) return;
    Changed(*_uiModel).Add<&UIModelVisibilityFollower::OnChanged>(this);
    _subscribed = true;
    // The event reports later changes only, so the present flag is applied here.
    OnChanged();
}

void UIModelVisibilityFollower::OnDestroy() {
    if (_uiModel && _subscribed)
        Changed(*_uiModel).Remove<&UIModelVisibilityFollower::OnChanged>(this);
    _subscribed = false;
}

void UIModelVisibilityFollower::OnChanged() {
    // The model is set here, since Start subscribes only with one.
    Apply(*_uiModel);
}

}  // namespace game
