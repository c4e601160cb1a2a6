#pragma once

#include "game/core/Enums.h"
#include "game/model/ITutorialMarker.h"
#include "game/model/ModelFwd.h"
#include "game/tutorial/TutorialMarkerAction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <memory>
#include <vector>

namespace game {

// A place in a map scene that tutorial steps point at or trigger. It joins
// the model's marker registry when it starts and leaves it when destroyed, so
// a marker lives exactly as long as its map scene. In files:
// {"type": "TutorialMarker", "Marker": "beggar_processing",
//  "Trigger": [{"Action": "Show", "Target": "#newArea"}]}.
class TutorialMarker : public engine::Component, public ITutorialMarker {
public:
    // Raised by Trigger after the file's actions, for code that listens.
    engine::Event<> OnTriggered;

    TutorialMarker() = default;
    explicit TutorialMarker(eTutorialMarkers type) : _marker(type) {}

    eTutorialMarkers MarkerType() const override { return _marker; }
    engine::Transform& MarkerTransform() override { return transform(); }
    void Trigger() override;

    const std::vector<TutorialMarkerAction>& TriggerActions() const { return _markerTrigger; }
    bool IsRegistered() const { return _registered; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<TutorialModel> _tutorialModel;
    eTutorialMarkers _marker = eTutorialMarkers::beggar_processing;
    std::vector<TutorialMarkerAction> _markerTrigger;
    bool _registered = false;
};

}  // namespace game
