/*
 * Binds a tap on a UIBasicButton to a request for the settings window. The callback is set in
 * OnEnable and cleared in OnDisable, and both look the button up the same way. Open relies on the
 * WindowsService that Inject supplies.
 */
#include "game/ui/hud/UISettingsButton.h"

#include "game/ui/buttons/UIBasicButton.h"
#include "game/ui/windows/SettingsWindow.h"
#include "game/ui/windows/SettingsWindowRequest.h"
#include "game/ui/windows/WindowsService.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void UISettingsButton::Inject(engine::Injector& injector) {
    injector.Into(_windows);
}

void UISettingsButton::OnEnable() {
    // The wired reference wins; without one, the button on this component's own object is used.
    UIBasicButton* button = _button.Get() ? _button.Get() : object().GetComponent<UIBasicButton>();
    if (button) button->SetCallback([this] { Open(); });
}

void UISettingsButton::OnDisable() {
    UIBasicButton* button = _button.Get() ? _button.Get() : object().GetComponent<UIBasicButton>();
    // The callback holds a plain this, so it must not outlive the enabled period.
    if (button) button->SetCallback(nullptr);
}

void UISettingsButton::Open() {
    // Before injection a tap does nothing.
    if (!_windows) return;
    try {
        _windows->RequestWindow(std::make_shared<SettingsWindowRequest>());
    } catch (const std::exception& e) {
        // A broken window template must not take the game down.
        engine::Log::Error("settings window: ", e.what());
    }
}

void UISettingsButton::DescribeFields(engine::FieldSet& f) {
    f.Field("Button", &UISettingsButton::_button);
}

}  // namespace game
