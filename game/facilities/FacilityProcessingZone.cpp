#include "game/facilities/FacilityProcessingZone.h"

#include "game/facilities/ProcessingZoneController.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/UnitsModel.h"
#include "game/ui/windows/WindowsService.h"
#include "game/ui/world/UIProcessingBar.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

void FacilityProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityZone::DescribeFields(f);
    f.Field("Bar", &FacilityProcessingZone::_bar);
    f.Field("Borders", &FacilityProcessingZone::_borders);
}

void FacilityProcessingZone::Inject(engine::Injector& injector) {
    FacilityZone::Inject(injector);
    injector.Into(_progressionModel);
    injector.Into(_unitsModel);
    injector.Into(_windowsService);
}

UIProcessingBar* FacilityProcessingZone::Bar() const {
    return _bar.Get();
}

engine::Collider* FacilityProcessingZone::Trigger() const {
    return object().GetComponent<engine::Collider>();
}

engine::Transform& FacilityProcessingZone::ProcessingOrigin() {
    return transform();
}

void FacilityProcessingZone::SetUp() {
    FacilityZone::SetUp();
    if (UIProcessingBar* bar = _bar.Get()) bar->SetupProcessingBar(_facilityType);
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Add<&FacilityProcessingZone::LevelUpdate>(this);
    if (_mapsModel)
        _mapsModel->OnFacilityProcessingFinished.Add<&FacilityProcessingZone::CheckProgressionStop>(
            this);
    _subscribed = true;
    CheckActivity();
}

void FacilityProcessingZone::OnDestroy() {
    if (!_subscribed) return;
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&FacilityProcessingZone::LevelUpdate>(this);
    if (_mapsModel)
        _mapsModel->OnFacilityProcessingFinished
            .Remove<&FacilityProcessingZone::CheckProgressionStop>(this);
    _subscribed = false;
}

void FacilityProcessingZone::LevelUpdate(int32_t) {
    CheckActivity();
}

void FacilityProcessingZone::CheckActivity() {
    if (!_facility || !_progressionModel) return;
    engine::Collider* trigger = Trigger();
    if (_progressionModel->CurrentLevel() >= _facility->UnlockLevel()) {
        if (trigger && !trigger->enabled()) {
            trigger->SetEnabled(true);
            transform().SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::Scale(transform(), 1.0f, 0.3f);
        }
        // An idle facility processes with nobody in the zone from the moment it is unlocked.
        if (_facility->IsIdle() && !_facilityTickHandle.IsRunning()) StartTickRoutine();
        return;
    }
    if (trigger && trigger->enabled()) {
        // Locking ends the routine without OnProcessingEnded.
        FacilityZone::StopTickRoutine();
        transform().SetLocalScale(glm::vec3(0.0f));
        trigger->SetEnabled(false);
    }
}

void FacilityProcessingZone::OnUnitsCountChanged() {
    if (ProcessingZoneController* borders = _borders.Get())
        borders->SetActivity(UnitsInRangeCount() > 0);
}

void FacilityProcessingZone::StopTickRoutine() {
    if (_isManagerActive) return;
    // OnProcessingEnded only pairs with a routine that really ran (an exit
    // after a hand-over may find none).
    const bool running = _facilityTickHandle.IsRunning();
    FacilityZone::StopTickRoutine();
    if (running) OnProcessingEnded();
}

void FacilityProcessingZone::CheckProgressionStop(FacilityProcessingArgs args) {
    if (args.Type != _facilityType || !_facility || _facility->IsIdle()) return;
    if (UnitsInRangeCount() == 0) StopTickRoutine();
}

void FacilityProcessingZone::ActivateManager() {
    _isManagerActive = true;
    if (!_facilityTickHandle.IsRunning()) StartTickRoutine();
}

void FacilityProcessingZone::CheckManagerSleep() {
    if (!_isManagerActive || !_facility || !_facility->CanManagerSleep() || !_unitsModel) return;
    if (_unitsModel->CheckUnitSleep()) OnManagerSleep();
}

engine::Routine FacilityProcessingZone::FacilityTickRoutine() {
    return ProcessingRoutine(this);
}

engine::Routine FacilityProcessingZone::ProcessingRoutine(FacilityProcessingZone* self) {
    self->OnProcessingStarted();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    while (true) {
        const Facility* facility = self->_facility.get();
        const bool selfCompleting = facility && facility->CanAutocompleteProcessing();
        const bool idle = facility && facility->IsIdle();
        // A unit destroyed inside never exits: let the marking know it is gone.
        if (self->PruneUnits()) self->OnUnitsCountChanged();
        if (self->UnitsInRangeCount() == 0 && !selfCompleting && !self->_isManagerActive && !idle) {
            self->OnProcessingEnded();
            self->_facilityTickHandle.Reset();
            co_return;
        }
        // A sleeping manager pauses the cycle, whoever stands in the zone.
        while (self->_isManagerSleeping) co_await engine::NextFrame{};
        if (self->_mapsModel && self->_mapsModel->TickFacilityProcessing(
                                    self->_facilityType, self->ProcessingOrigin().position())) {
            self->ProcessingFinished();
            self->CheckManagerSleep();
        } else {
            self->ProcessingTick();
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
