#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"
#include "game/model/TutorialFlowEntry.h"
#include "game/model/TutorialModelSave.h"
#include "game/storage/ASavableModel.h"

#include <memory>
#include <vector>

namespace game {

class ITutorialMarker;

// Which tutorial steps the player has completed (saved), the markers of the
// loaded maps, and the active sequence: a token that lets one step at a time
// drive the camera. It is cooperative, not a lock: a step that does not ask
// for it is not held back.
class TutorialModel : public ASavableModel<TutorialModelSave> {
public:
    // Every step with its class, in flow order; taken from the bound
    // TutorialFlowTable when the model is made.
    std::vector<TutorialFlowEntry> TUTOR_FLOW;
    // Raised on every MarkStepCompleted, also for a step already recorded.
    engine::Event<eTutorialSteps> OnStepCompleted;

    TutorialModel() = default;
    ~TutorialModel() override;

    void Inject(engine::Injector& injector);
    void PostConstruct();

    // Makes, injects and starts every step of the flow that is neither
    // completed nor already running, in flow order, without waiting for any.
    void CheckTutorials();
    void CheckTutorials(engine::Injector& injector);
    // The steps started and not yet finished.
    const std::vector<std::shared_ptr<ITutorialStep>>& RunningSteps() const { return _steps; }

    bool IsCompleted(eTutorialSteps step) const;
    // The steps still to run, in flow order.
    std::vector<eTutorialSteps> PendingSteps() const;
    const std::vector<eTutorialSteps>& CompletedSteps() const { return SaveData->CompletedSteps; }

    // Records a finished step: added once, saved (debounced) and reported.
    void MarkStepCompleted(eTutorialSteps step);
    // Adds every missing step in flow order and saves: skips the tutorial.
    void CompleteTutorials();

    bool HasActiveSequence() const { return _activeSequence != nullptr; }
    const ITutorialStep* ActiveSequence() const { return _activeSequence; }
    // Gives the sequence to `step` only when nobody holds it.
    void SetAsCurrentSequence(const ITutorialStep* step);
    // Clears it only when `step` holds it.
    void ReleaseSequence(const ITutorialStep* step);

    // The first registered marker of that type, or nullptr.
    ITutorialMarker* GetMarker(eTutorialMarkers type) const;
    void AddMarker(ITutorialMarker* marker);
    void RemoveMarker(ITutorialMarker* marker);

private:
    // A step's first finish is recorded; any later one is ignored.
    void OnStepFinished(ITutorialStep* step);
    bool IsRunning(eTutorialSteps step) const;

    std::shared_ptr<TutorialFlowTable> _flow;
    std::vector<std::shared_ptr<ITutorialStep>> _steps;
    std::vector<ITutorialMarker*> _markers;
    const ITutorialStep* _activeSequence = nullptr;
};

}  // namespace game
