#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <functional>

namespace game {

class ScreenTapController;
class UIButtonAnimator;

// A screen tap button: on each click a light vibration, the click callback
// (when set), then the tap effect at the touch. It listens to its button only
// while enabled. `_button` and `_animations` default to those on its object.
class UIBasicButton : public engine::Component {
public:
    // The tap-effect controller (the injected property keeps its name).
    engine::Ref<ScreenTapController> ScrrenTapController;

    // Replaces the click callback; an empty one clears it.
    void SetCallback(std::function<void()> callback) { _onClick = std::move(callback); }
    bool HasCallback() const { return static_cast<bool>(_onClick); }
    // The button takes taps and its animator shrinks on them only while active.
    void SetInteractivity(bool active);
    engine::UIButton* button() const { return _button.Get(); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::Ref<engine::UIButton> _button;
    engine::Ref<UIButtonAnimator> _animations;
    std::function<void()> _onClick;
};

}  // namespace game
