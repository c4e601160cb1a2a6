/*
 * Runs a facility's processing cycle as a coroutine and decides when that routine starts, pauses
 * and ends. SetUp hooks the zone to level, cycle, upgrade and wake-up events, whose handlers work
 * mainly through the lock, manager and sleep flags. The routine and StopTickRoutine read those
 * flags, so a handler often only has to set one for the loop to follow on its next pass. MapsModel
 * holds the cycle itself: the routine ticks it once per frame and reacts when it reports a
 * finished cycle.
 */
#include "game/facilities/FacilityProcessingZone.h"

#include "game/facilities/ProcessingZoneController.h"
#include "game/facilities/managers/FacilityManagerSpot.h"
#include "game/facilities/managers/ManagerWakeUpTrigger.h"
#include "game/model/Facility.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/UnitsModel.h"
#include "game/ui/windows/WindowsService.h"
#include "game/ui/world/UIProcessingBar.h"
#include "game/units/AiManagerNPCUnit.h"
#include "game/units/Unit.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

#include <functional>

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

// Looked up on each call and null when the object has no collider, so callers test it.
engine::Collider* FacilityProcessingZone::Trigger() const {
    return object().GetComponent<engine::Collider>();
}

engine::Transform& FacilityProcessingZone::ProcessingOrigin() {
    return transform();
}

void FacilityProcessingZone::SetUp() {
    FacilityZone::SetUp();
    if (UIProcessingBar* bar = _bar.Get()) bar->SetupProcessingBar(_facilityType);
    // Has to come before the wake-up subscription and the manager start below, which both read
    // _managerSpot.
    FindManagerSpot();
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Add<&FacilityProcessingZone::LevelUpdate>(this);
    if (_mapsModel) {
        _mapsModel->OnFacilityProcessingFinished.Add<&FacilityProcessingZone::CheckProgressionStop>(
            this);
        _mapsModel->OnFacilityUpgradeFinished.Add<&FacilityProcessingZone::CheckManager>(this);
    }
    if (ManagerWakeUpTrigger* wakeUp = _managerSpot ? _managerSpot->WakeUpTrigger() : nullptr)
        wakeUp->OnManagerWakeUp.Add<&FacilityProcessingZone::OnManagerWakeUp>(this);
    // Set even if a model was absent, since OnDestroy repeats the same null tests before removing
    // each handler.
    _subscribed = true;
    // Settles _isLocked, which the next two steps read. A zone already at its unlock level passes
    // through without the pop, because the flag starts out false.
    CheckActivity();
    // The manager is not saved: the facility's level brings him back on every load.
    if (!_isLocked && _facility && _facility->ActiveManager()) FastActivateManager();
    // A manager who came before the set-up could not start the routine then.
    if (_isManagerActive && !_isLocked) StartTickRoutine();
}

void FacilityProcessingZone::OnDestroy() {
    if (!_subscribed) return;
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&FacilityProcessingZone::LevelUpdate>(this);
    if (_mapsModel) {
        _mapsModel->OnFacilityProcessingFinished
            .Remove<&FacilityProcessingZone::CheckProgressionStop>(this);
        _mapsModel->OnFacilityUpgradeFinished.Remove<&FacilityProcessingZone::CheckManager>(this);
    }
    if (ManagerWakeUpTrigger* wakeUp = _managerSpot ? _managerSpot->WakeUpTrigger() : nullptr)
        wakeUp->OnManagerWakeUp.Remove<&FacilityProcessingZone::OnManagerWakeUp>(this);
    _subscribed = false;
}

// Searches depth first from the zone's parent, and the first match in child order wins. An object
// with the right name but no FacilityManagerSpot is not a match, though its children are still
// searched. Without a parent or a match _managerSpot stays empty.
void FacilityProcessingZone::FindManagerSpot() {
    engine::Transform* facility = transform().parent();
    if (!facility) return;
    // By name, anywhere in the facility: templates nest their props freely.
    std::function<FacilityManagerSpot*(engine::Transform&)> find =
        [&find](engine::Transform& t) -> FacilityManagerSpot* {
        for (const auto& child : t.children()) {
            if (child->name() == FacilityManagerSpot::OBJECT_NAME) {
                if (auto* spot = child->GetComponent<FacilityManagerSpot>()) return spot;
            }
            if (FacilityManagerSpot* spot = find(child->transform())) return spot;
        }
        return nullptr;
    };
    if (FacilityManagerSpot* spot = find(*facility))
        _managerSpot = engine::Ref<FacilityManagerSpot>::From(spot);
}

// The level passed in is ignored: CheckActivity reads the current one from the model, so set-up
// and level-up share one path.
void FacilityProcessingZone::LevelUpdate(int32_t) {
    CheckActivity();
}

// Acts on a change of side, not on each level. With an unlock level of 5, level 4 locks the zone,
// level 5 unlocks it and level 6 leaves scale and trigger alone.
void FacilityProcessingZone::CheckActivity() {
    if (!_facility || !_progressionModel) return;
    engine::Collider* trigger = Trigger();
    if (_progressionModel->CurrentLevel() >= _facility->UnlockLevel()) {
        if (_isLocked) {
            _isLocked = false;
            if (trigger && !_isManagerActive) trigger->SetEnabled(true);
            transform().SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::Scale(transform(), 1.0f, 0.3f);
            // CheckManager ignores upgrades while the zone is locked, so a manager already due is
            // brought in here. _isLocked is cleared first.
            if (!_isManagerActive && _facility->ActiveManager()) FastActivateManager();
        }
        // An idle facility processes with nobody in the zone from the moment it is unlocked.
        if (_facility->IsIdle() && !_facilityTickHandle.IsRunning()) StartTickRoutine();
        return;
    }
    // The base StopTickRoutine is named outright because the override in this class refuses while
    // a manager is active, and a lock has to end the routine even then.
    if (!_isLocked) {
        _isLocked = true;
        // Locking ends the routine without OnProcessingEnded.
        FacilityZone::StopTickRoutine();
        transform().SetLocalScale(glm::vec3(0.0f));
        if (trigger) trigger->SetEnabled(false);
    }
}

// Also called from the routine when pruning removes a destroyed unit, so the borders do not stay
// lit for a unit that never exited.
void FacilityProcessingZone::OnUnitsCountChanged() {
    if (ProcessingZoneController* borders = _borders.Get())
        borders->SetActivity(UnitsInRangeCount() > 0);
}

void FacilityProcessingZone::StopTickRoutine() {
    if (_isManagerActive) return;
    // OnProcessingEnded only pairs with a routine that really ran (an exit
    // after a hand-over may find none).
    const bool running = _facilityTickHandle.IsRunning();
    // IsRunning has to be read before this call ends the routine, or OnProcessingEnded would be
    // lost.
    FacilityZone::StopTickRoutine();
    if (running) OnProcessingEnded();
}

// The event carries cycles of other facilities too, hence the type test. This is where a
// self-completing facility stops after its last unit has left; with units still inside, the
// routine goes on to the next cycle.
void FacilityProcessingZone::CheckProgressionStop(FacilityProcessingArgs args) {
    if (args.Type != _facilityType || !_facility || _facility->IsIdle()) return;
    if (UnitsInRangeCount() == 0) StopTickRoutine();
}

// The _isManagerActive test lets only the upgrade that first yields a manager bring him in; later
// upgrades return here.
void FacilityProcessingZone::CheckManager(FacilityUpgradeArgs args) {
    if (args.Type != _facilityType || _isManagerActive || _isLocked || !_facility) return;
    if (_facility->ActiveManager()) ActivateManager();
}

// The flag goes up before anything else: it keeps the routine alive with no units in the zone and
// makes StopTickRoutine refuse if releasing the units asks for a stop.
void FacilityProcessingZone::StartManagerWork() {
    if (!_isManagerActive) engine::Log::Info("manager of ", ToString(_facilityType), " at work");
    _isManagerActive = true;
    // If a unit already has the routine running, the manager takes over the cycle under way and
    // OnProcessingStarted is not called again.
    if (!_facilityTickHandle.IsRunning()) StartTickRoutine();
    // Both paths leave the trigger off, so a restart finds the zone as the
    // level-up left it. A switched-off trigger reports no exits: let go of
    // whoever stands in it here.
    if (engine::Collider* trigger = Trigger()) trigger->SetEnabled(false);
    ReleaseUnits();
}

void FacilityProcessingZone::ActivateManager() {
    StartManagerWork();
    if (FacilityManagerSpot* spot = _managerSpot.Get()) spot->BringIn();
}

void FacilityProcessingZone::FastActivateManager() {
    StartManagerWork();
    if (FacilityManagerSpot* spot = _managerSpot.Get()) spot->PlaceNow(_facilityType);
}

// All the tests come before the first change, so a refused sleep leaves unit, spot, bar and flag
// as they were. The flag is what pauses the routine.
void FacilityProcessingZone::OnManagerSleep() {
    FacilityManagerSpot* spot = _managerSpot.Get();
    // Only a manager whom the player can reach to wake falls asleep.
    if (!spot || !spot->CanSleep() || _isManagerSleeping) return;
    AiManagerNPCUnit* manager = spot->Manager();
    if (!manager) return;
    if (_unitsModel) _unitsModel->SetUnitToSleep(manager->Unit());
    spot->WakeUpTrigger()->ActivateTrigger();
    spot->Sleep();
    if (UIProcessingBar* bar = _bar.Get()) bar->SetBarState(eProcessingBarState::Sleep);
    _isManagerSleeping = true;
    engine::Log::Info("manager of ", ToString(_facilityType), " fell asleep");
}

// The flag is cleared even when the spot or manager no longer resolves; otherwise the routine
// would wait in its sleep loop for good.
void FacilityProcessingZone::OnManagerWakeUp() {
    FacilityManagerSpot* spot = _managerSpot.Get();
    AiManagerNPCUnit* manager = spot ? spot->Manager() : nullptr;
    if (manager && _unitsModel) _unitsModel->SetUnitToAwake(manager->Unit());
    if (spot) spot->WakeUp();
    if (UIProcessingBar* bar = _bar.Get()) bar->SetBarState(eProcessingBarState::Active);
    if (_isManagerSleeping) engine::Log::Info("manager of ", ToString(_facilityType), " woke up");
    _isManagerSleeping = false;
}

// The roll itself is CheckUnitSleep, made last so that a facility whose manager cannot sleep never
// draws one.
void FacilityProcessingZone::CheckManagerSleep() {
    if (!_isManagerActive || !_facility || !_facility->CanManagerSleep() || !_unitsModel) return;
    if (_unitsModel->CheckUnitSleep()) OnManagerSleep();
}

engine::Routine FacilityProcessingZone::FacilityTickRoutine() {
    return ProcessingRoutine(this);
}

engine::Routine FacilityProcessingZone::ProcessingRoutine(FacilityProcessingZone* self) {
    self->OnProcessingStarted();
    // Occupancy is first tested and the cycle first ticked two frames after the start.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    while (true) {
        // Read anew on each pass, so a change in the facility takes effect without restarting the
        // routine.
        const Facility* facility = self->_facility.get();
        const bool selfCompleting = facility && facility->CanAutocompleteProcessing();
        const bool idle = facility && facility->IsIdle();
        // A unit destroyed inside never exits: let the marking know it is gone.
        if (self->PruneUnits()) self->OnUnitsCountChanged();
        if (self->UnitsInRangeCount() == 0 && !selfCompleting && !self->_isManagerActive && !idle) {
            // The routine ends itself here without StopTickRoutine, so it calls the hook and drops
            // its own handle. A later stop then finds nothing running and does not call the hook
            // twice.
            self->OnProcessingEnded();
            self->_facilityTickHandle.Reset();
            co_return;
        }
        // A sleeping manager pauses the cycle, whoever stands in the zone.
        while (self->_isManagerSleeping) co_await engine::NextFrame{};
        // True means this tick finished a cycle. If the manager then falls asleep, the next pass
        // halts in the sleep loop above, before the new cycle gets any time.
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
