/*
 * Declares a component that ties its enabled period to one button's callback.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

class UIBasicButton;
class WindowsService;

// The HUD's small settings button: opens the settings window.
class UISettingsButton : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

    // Public, so other code can open the window without a tap.
    void Open();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<WindowsService> _windows;
    // Optional: when unset, the .cpp falls back to the button on the same object.
    engine::Ref<UIBasicButton> _button;
};

}  // namespace game
