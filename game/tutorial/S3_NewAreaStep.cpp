/*
 * Shows the mansion's new area and then its food facility once the player's level is high enough.
 * A level signal keeps _currentLevel up to date while ShowNewArea polls it against the level the
 * food facility needs. After that the routine gathers player and markers, takes the sequence,
 * plays two camera shots lasting 3 s in all, and releases it.
 */
#include "game/tutorial/S3_NewAreaStep.h"

#include "game/camera/FollowCameraController.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/TutorialModel.h"

#include "engine/inject/Injector.h"

namespace game {

void S3_NewAreaStep::Inject(engine::Injector& injector) {
    ATutorialStep::Inject(injector);
    injector.Into(_progressionModel);
    injector.Into(_followCameraController);
}

void S3_NewAreaStep::Uninject() {
    _progressionModel.reset();
    _followCameraController.Reset();
    ATutorialStep::Uninject();
}

void S3_NewAreaStep::InitStep() {
    if (_progressionModel) {
        _progressionModel->OnPlayerLevelUpdate.Add<&S3_NewAreaStep::OnPlayerLevelUpdate>(this);
        // Read once here because the handler runs only when the level signal fires, and the player
        // may already have the level needed.
        _currentLevel = _progressionModel->CurrentLevel();
    }
    Run(ShowNewArea(std::static_pointer_cast<S3_NewAreaStep>(shared_from_this())));
}

void S3_NewAreaStep::DestroyStep() {
    // The subscription holds a plain pointer to this step, so it must be removed before the step
    // dies. DestroyStep has to come before Uninject, because with the model reset the removal is
    // skipped.
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&S3_NewAreaStep::OnPlayerLevelUpdate>(this);
}

void S3_NewAreaStep::OnPlayerLevelUpdate(int32_t) {
    // The signal's argument is ignored and the level is read from the model, the same source
    // InitStep uses.
    if (_progressionModel) _currentLevel = _progressionModel->CurrentLevel();
}

engine::Routine S3_NewAreaStep::ShowNewArea(std::shared_ptr<S3_NewAreaStep> self) {
    co_await self->WaitMap(eMap::Mansion);
    const FacilityInfo* food =
        self->_mapsModel
            ? self->_mapsModel->GetFacilityInfo(eMap::Mansion, eFacility::Mansion_Production_Food_1)
            : nullptr;
    // With no maps model or no entry for the facility the required level is 0, so the level wait
    // does not hold the step up.
    self->_requiredLevel = food ? food->UnlocksAtPlayerLevel : 0;
    while (self->_currentLevel < self->_requiredLevel) co_await engine::Seconds{LEVEL_POLL};

    co_await self->GetPlayer();
    // The markers are looked for before the sequence is taken: a map without
    // them must not keep every other step's camera shot waiting.
    auto area = std::make_shared<MarkerRequest>(eTutorialMarkers::mansion_new_area);
    auto facility = std::make_shared<MarkerRequest>(eTutorialMarkers::mansion_food_facility);
    co_await self->GetMarker(area);
    co_await self->GetMarker(facility);
    co_await self->WaitOtherSequence();
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->SetAsCurrentSequence(self.get());

    FollowCameraController* camera = self->_followCameraController.Get();
    if (camera) camera->Focus(area->Object.Get(), FOCUS_TIME);
    co_await engine::Seconds{0.5};
    // Triggered half a second after the first shot is requested, so that the camera is already
    // turning to the area.
    area->Trigger();
    co_await engine::Seconds{1.0};
    if ((camera = self->_followCameraController.Get())) {
        // The first focus is ended before the second is requested, and both calls happen without a
        // wait between them.
        camera->FocusStop();
        camera->Focus(facility->Object.Get(), FOCUS_TIME);
    }
    co_await engine::Seconds{1.5};
    if ((camera = self->_followCameraController.Get())) camera->FocusStop();
    if (TutorialModel* tutorial = self->Tutorial()) tutorial->ReleaseSequence(self.get());
    self->CompleteStep();
}

}  // namespace game
