/*
 * Starts tutorial steps from a flow table, listens for their end and records the finished ones in
 * the save. CheckTutorials creates, injects and lists a step, then starts it; the step's finish
 * event leads to OnStepFinished, which unlists, records and destroys it. A running object is tied
 * to its step key by its class, so lookups compare type indexes. Markers and the active sequence
 * are plain pointers that the model does not own.
 */
#include "game/model/TutorialModel.h"

#include "game/model/ITutorialMarker.h"

#include "engine/inject/Injector.h"

#include <algorithm>
#include <typeindex>

namespace game {

TutorialModel::~TutorialModel() {
    // Steps still waiting hold this model only weakly; cut them loose.
    std::vector<std::shared_ptr<ITutorialStep>> steps = std::move(_steps);
    // The list was moved out first, so a step that calls back into the model while it is destroyed
    // finds no running steps.
    for (const auto& step : steps) {
        step->OnStepFinished.Remove<&TutorialModel::OnStepFinished>(this);
        step->DestroyStep();
        engine::Injector::Global().Release(*step);
    }
}

void TutorialModel::Inject(engine::Injector& injector) {
    InjectSaves(injector);
    injector.Into(_flow);
}

void TutorialModel::PostConstruct() {
    _markers.clear();
    // Without a bound table the flow keeps its present entries.
    if (_flow) TUTOR_FLOW = _flow->Entries;
    SavesLoad();
}

void TutorialModel::CheckTutorials() {
    CheckTutorials(engine::Injector::Global());
}

void TutorialModel::CheckTutorials(engine::Injector& injector) {
    for (const TutorialFlowEntry& entry : TUTOR_FLOW) {
        // Tested afresh for each entry, so a step that finished inside an earlier InitStep is
        // already seen as completed.
        if (IsCompleted(entry.Step) || IsRunning(entry.Step) || !entry.Create) continue;
        std::shared_ptr<ITutorialStep> step = entry.Create();
        if (!step) continue;
        injector.InjectInto(*step);
        step->OnStepFinished.Add<&TutorialModel::OnStepFinished>(this);
        // Listed before it starts: a step may finish within InitStep.
        _steps.push_back(step);
        // The local pointer keeps the step alive here even if it finishes at once and
        // OnStepFinished drops it from the list.
        step->InitStep();
    }
}

bool TutorialModel::IsRunning(eTutorialSteps step) const {
    for (const TutorialFlowEntry& entry : TUTOR_FLOW) {
        if (entry.Step != step) continue;
        for (const auto& running : _steps) {
            if (std::type_index(typeid(*running)) == entry.Type) return true;
        }
    }
    return false;
}

void TutorialModel::OnStepFinished(ITutorialStep* step) {
    auto it = std::find_if(_steps.begin(), _steps.end(),
                           [step](const auto& running) { return running.get() == step; });
    if (it == _steps.end()) return;
    // This copy keeps the object alive after the erase, since the raw pointer is still used down
    // to Release.
    std::shared_ptr<ITutorialStep> finished = *it;
    _steps.erase(it);
    step->OnStepFinished.Remove<&TutorialModel::OnStepFinished>(this);
    // A step that forgot to release the sequence must not hold it once gone.
    ReleaseSequence(step);
    const std::type_index type(typeid(*step));
    // The first entry with this class gives the key to record, so a class should stand under one
    // key only.
    for (const TutorialFlowEntry& entry : TUTOR_FLOW) {
        if (entry.Type != type) continue;
        MarkStepCompleted(entry.Step);
        break;
    }
    step->DestroyStep();
    engine::Injector::Global().Release(*step);
}

bool TutorialModel::IsCompleted(eTutorialSteps step) const {
    const auto& done = SaveData->CompletedSteps;
    return std::find(done.begin(), done.end(), step) != done.end();
}

std::vector<eTutorialSteps> TutorialModel::PendingSteps() const {
    std::vector<eTutorialSteps> pending;
    // Walks the enum's members, not TUTOR_FLOW, so a step without a flow entry is listed too.
    for (const auto& member : EnumMembers<eTutorialSteps>()) {
        if (!IsCompleted(member.Value)) pending.push_back(member.Value);
    }
    return pending;
}

void TutorialModel::MarkStepCompleted(eTutorialSteps step) {
    if (!IsCompleted(step)) SaveData->CompletedSteps.push_back(step);
    // Recorded and handed to saving before the event, so a listener that asks IsCompleted gets
    // true.
    SavesUpdate();
    OnStepCompleted.Raise(step);
}

// Saves once after the loop; it raises no OnStepCompleted and leaves running steps as they are.
void TutorialModel::CompleteTutorials() {
    for (const auto& member : EnumMembers<eTutorialSteps>()) {
        if (!IsCompleted(member.Value)) SaveData->CompletedSteps.push_back(member.Value);
    }
    SavesUpdate();
}

void TutorialModel::SetAsCurrentSequence(const ITutorialStep* step) {
    // A refused request gives no sign, so a caller that needs to know must compare ActiveSequence
    // with itself.
    if (!_activeSequence) _activeSequence = step;
}

void TutorialModel::ReleaseSequence(const ITutorialStep* step) {
    if (_activeSequence == step) _activeSequence = nullptr;
}

ITutorialMarker* TutorialModel::GetMarker(eTutorialMarkers type) const {
    for (ITutorialMarker* marker : _markers) {
        if (marker->MarkerType() == type) return marker;
    }
    return nullptr;
}

void TutorialModel::AddMarker(ITutorialMarker* marker) {
    if (marker) _markers.push_back(marker);
}

void TutorialModel::RemoveMarker(ITutorialMarker* marker) {
    auto it = std::find(_markers.begin(), _markers.end(), marker);
    if (it != _markers.end()) _markers.erase(it);
}

}  // namespace game
