#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class FieldSet;
class Injector;
class Object;
}  // namespace engine

namespace game {

class UIModel;

// Shows its holder exactly while the UI model does not hide the manuals (the
// tutorial's hints).
class UIModelManualsVisibilityController : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    std::shared_ptr<UIModel> _uiModel;
    engine::Ref<engine::Object> _holder;
    bool _subscribed = false;
};

}  // namespace game
