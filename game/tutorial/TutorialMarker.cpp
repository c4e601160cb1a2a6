/*
 * Keeps a scene marker listed in the tutorial model from Start to OnDestroy and runs its
 * configured actions on Trigger. Inject has to run before Start, which registers nothing without a
 * model.
 */
#include "game/tutorial/TutorialMarker.h"

#include "game/model/TutorialModel.h"

#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void TutorialMarker::Inject(engine::Injector& injector) {
    injector.Into(_tutorialModel);
}

void TutorialMarker::Start() {
    if (!_tutorialModel || _registered) return;
    _tutorialModel->AddMarker(this);
    _registered = true;
}

void TutorialMarker::OnDestroy() {
    // The model was handed a raw pointer, so the marker takes itself out before it dies.
    if (_tutorialModel && _registered) _tutorialModel->RemoveMarker(this);
    _registered = false;
}

void TutorialMarker::Trigger() {
    for (const TutorialMarkerAction& action : _markerTrigger) action.Run();
    OnTriggered.Raise();
}

void TutorialMarker::DescribeFields(engine::FieldSet& f) {
    f.Field("Marker", &TutorialMarker::_marker).Field("Trigger", &TutorialMarker::_markerTrigger);
}

}  // namespace game
