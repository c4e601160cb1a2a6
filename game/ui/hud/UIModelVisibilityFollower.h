#pragma once

#include "game/model/ModelFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <memory>

namespace game {

// Follows one visibility flag of the UI model: applies it at Start and again
// on every change event until destroyed. Events arrive also while the holder
// (maybe the follower's own object) is hidden. Subclasses name the event and
// say what showing or hiding does.
class UIModelVisibilityFollower : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;

protected:
    void Start() override;
    void OnDestroy() override;

    virtual engine::Event<>& Changed(UIModel& model) const = 0;
    virtual void Apply(const UIModel& model) = 0;

private:
    void OnChanged();

    std::shared_ptr<UIModel> _uiModel;
    bool _subscribed = false;
};

}  // namespace game
