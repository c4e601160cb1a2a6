#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class CanvasGroup;
class FieldSet;
class Injector;
}  // namespace engine

namespace game {

class UIModel;

// Makes the HUD invisible (opacity 0) while the UI model hides it; the HUD
// stays active and keeps following its models meanwhile.
class UIModelHUDVisibilityController : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    std::shared_ptr<UIModel> _uiModel;
    engine::Ref<engine::CanvasGroup> _holder;
    bool _subscribed = false;
};

}  // namespace game
