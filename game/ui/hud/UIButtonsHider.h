#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

class UiOverlayInputBlockerController;

// Slides a bar of screen buttons down out of view (0.5 s, by its own height)
// while the overlay's input blocker is up, and back when it goes.
class UIButtonsHider : public engine::Component {
public:
    static constexpr float SLIDE_TIME = 0.5f;

    void Inject(engine::Injector& injector) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUiBlockStatusUpdate();

    engine::Ref<UiOverlayInputBlockerController> _blocker;
    bool _subscribed = false;
};

}  // namespace game
