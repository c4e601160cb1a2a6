/*
 * Gives the first unit reported asleep after InitStep one camera shot, then completes the step.
 * InitStep subscribes to the units model, and OnUnitSleep sets `_started` and launches the
 * WaitForManager routine, which waits for the player and for other sequences before it moves the
 * camera. The subscription lasts until DestroyStep, so `_started` is what keeps later sleepers
 * out.
 */
#include "game/tutorial/S3_SleepingManagersStep.h"

#include "game/camera/FollowCameraController.h"
#include "game/model/IUnit.h"
#include "game/model/TutorialModel.h"
#include "game/model/UnitsModel.h"

#include "engine/inject/Injector.h"

namespace game {

void S3_SleepingManagersStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_followCameraController);
}

void S3_SleepingManagersStep::Uninject() {
    _followCameraController.Reset();
    ATutorialStep::Uninject();
}

void S3_SleepingManagersStep::InitStep() {
    if (_unitsModel) _unitsModel->OnUnitSleep.Add<&S3_SleepingManagersStep::OnUnitSleep>(this);
}

void S3_SleepingManagersStep::DestroyStep() {
    if (_unitsModel) _unitsModel->OnUnitSleep.Remove<&S3_SleepingManagersStep::OnUnitSleep>(this);
}

void S3_SleepingManagersStep::OnUnitSleep(IUnit* unit) {
    // One shot for the first sleeper: a second script would finish the step
    // again with collaborators already released.
    if (_started || !unit) return;
    _started = true;
    // The routine owns a shared pointer to the step, so the step outlives its waits. The unit
    // travels as a Ref and is looked up only after them.
    Run(WaitForManager(std::static_pointer_cast<S3_SleepingManagersStep>(shared_from_this()),
                       unit->UnitObject()));
}

engine::Routine S3_SleepingManagersStep::WaitForManager(
    std::shared_ptr<S3_SleepingManagersStep> self, engine::Ref<engine::Object> unit) {
    co_await self->GetPlayer();
    co_await self->WaitOtherSequence();
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());
    if (FollowCameraController* camera = self->_followCameraController.Get())
        camera->Focus(unit.Get(), FOCUS_TIME);
    co_await engine::Seconds{FOCUS_HOLD};
    if (FollowCameraController* camera = self->_followCameraController.Get()) camera->FocusStop();
    // The focus and the sequence are given back before CompleteStep, because finishing the step
    // releases the collaborators these lines still need.
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

}  // namespace game
