/*
 * Gives tutorial steps their shared plumbing: injected models, tracked scripts and waits that poll
 * until something in the game is there. A step's script awaits these waits in turn, and they leave
 * their results in the step or in an object the script passed in. The waits are member routines
 * working on this, so the awaiting script must hold the step's shared_ptr. Uninject stops the
 * scripts and clears the collaborators, after which the lookups give null, false or the origin.
 */
#include "game/tutorial/ATutorialStep.h"

#include "game/core/CoroutineProviderService.h"
#include "game/core/YieldsUtil.h"
#include "game/model/IUnit.h"
#include "game/model/MapsModel.h"
#include "game/model/TutorialModel.h"
#include "game/model/UnitsModel.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"

namespace game {

void ATutorialStep::Inject(engine::Injector& injector) {
    injector.Into(_tutorialModel);
    injector.Into(_unitsModel);
    injector.Into(_mapsModel);
    injector.Into(_coroutineProviderService);
}

// The scripts are stopped first, since that needs the routine service whose handle is cleared
// further down.
void ATutorialStep::Uninject() {
    if (CoroutineProviderService* service = _coroutineProviderService.Get()) {
        // A script that is running right now (the one that completed the
        // step) is torn down when it next suspends or returns.
        for (const engine::RoutineHandle& script : _scripts) service->StopRoutine(script);
    }
    _scripts.clear();
    _tutorialModel.Reset();
    _unitsModel.reset();
    _mapsModel.reset();
    _coroutineProviderService.Reset();
    _released = true;
}

void ATutorialStep::CompleteStep() {
    // The model drops its reference while handling this.
    std::shared_ptr<ATutorialStep> keep = shared_from_this();
    OnStepFinished.Raise(this);
}

engine::RoutineHandle ATutorialStep::Run(engine::Routine routine) {
    CoroutineProviderService* service = _coroutineProviderService.Get();
    if (!service) return {};
    engine::RoutineHandle handle = service->Run(std::move(routine));
    // A routine that is already over when Run returns has nothing left to stop, so its handle is
    // not kept.
    if (handle.IsRunning()) _scripts.push_back(handle);
    return handle;
}

// Gives the origin when the player is not found yet or is gone, so callers that need a real
// position await GetPlayer first.
glm::vec3 ATutorialStep::PlayerPosition() const {
    engine::Object* player = _player.Get();
    return player ? player->transform().position() : glm::vec3(0.0f);
}

std::shared_ptr<Facility> ATutorialStep::FindFacility(eFacility type) const {
    return _mapsModel ? _mapsModel->GetFacility(type) : nullptr;
}

void ATutorialStep::DestroyObject(engine::Ref<engine::Object>& object) {
    if (engine::Object* o = object.Get()) engine::Object::Destroy(o);
    object.Reset();
}

// The request is written only on success. Object is stored next to the raw marker pointer so that
// a holder can tell when the marker's object is gone.
bool ATutorialStep::FindMarker(MarkerRequest& request) const {
    TutorialModel* tutorial = Tutorial();
    ITutorialMarker* marker = tutorial ? tutorial->GetMarker(request.Type) : nullptr;
    if (!marker) return false;
    request.Result = marker;
    request.Object = engine::Ref<engine::Object>::From(&marker->MarkerTransform().object());
    return true;
}

engine::Routine ATutorialStep::GetMarker(std::shared_ptr<MarkerRequest> request) {
    while (!FindMarker(*request)) co_await engine::NextFrame{};
}

engine::Routine ATutorialStep::GetMarkerWithin(std::shared_ptr<MarkerRequest> request,
                                               float seconds) {
    // The deadline is fixed once, and the marker is looked for before the time is checked, so even
    // 0 seconds gives one attempt.
    const double until = engine::Time::time() + seconds;
    while (!FindMarker(*request) && engine::Time::time() < until) co_await engine::NextFrame{};
}

engine::Routine ATutorialStep::GetPlayer() {
    while (true) {
        IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
        // A unit that is registered but whose object is not alive is passed over until a live one
        // appears.
        if (player && player->UnitObject().IsAlive()) {
            _player = player->UnitObject();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine ATutorialStep::WaitMap(eMap map) {
    while (!_mapsModel || _mapsModel->LoadedMap() != map) co_await YieldsUtil::Wait(0.25f);
}

engine::Routine ATutorialStep::WaitMapInstant(eMap map) {
    while (!_mapsModel || _mapsModel->LoadedMap() != map) co_await engine::NextFrame{};
}

engine::Routine ATutorialStep::WaitStepCompleted(eTutorialSteps step) {
    while (!Tutorial() || !Tutorial()->IsCompleted(step)) co_await engine::NextFrame{};
}

// Each pass overwrites *out, with null until the facility exists. The variable must outlive the
// wait, as a local of the awaiting script does.
engine::Routine ATutorialStep::WaitFacility(eFacility type, std::shared_ptr<Facility>* out) {
    while (!(*out = FindFacility(type))) co_await engine::NextFrame{};
}

engine::Routine ATutorialStep::WaitOtherSequence() {
    while (true) {
        TutorialModel* tutorial = Tutorial();
        // A missing tutorial model also ends the wait, as there is no sequence left to wait for.
        if (!tutorial || !tutorial->HasActiveSequence()) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
