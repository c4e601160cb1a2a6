/*
 * Counts down while a unit stands in an armed trigger and wakes the manager when the time runs
 * out. ActivateTrigger arms it, OnEntered admits units, the tick routine counts, and TriggerWakeUp
 * disarms it, releases the units and raises the event. _triggerActive and the collider's enabled
 * state are switched together, but the flag is what the countdown and OnEntered go by.
 */
#include "game/facilities/managers/ManagerWakeUpTrigger.h"

#include "game/ui/windows/WindowsService.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game {

void ManagerWakeUpTrigger::DescribeFields(engine::FieldSet& f) {
    FacilityZone::DescribeFields(f);
    f.Field("Trigger", &ManagerWakeUpTrigger::_trigger);
}

void ManagerWakeUpTrigger::Inject(engine::Injector& injector) {
    FacilityZone::Inject(injector);
    injector.Into(_windowsService);
}

// The configured collider wins; otherwise one on the own object is used. The result can be null,
// so callers check it.
engine::Collider* ManagerWakeUpTrigger::TriggerCollider() const {
    if (engine::Collider* trigger = _trigger.Get()) return trigger;
    return object().GetComponent<engine::Collider>();
}

void ManagerWakeUpTrigger::Awake() {
    _triggerActive = false;
    if (engine::Collider* trigger = TriggerCollider()) trigger->SetEnabled(false);
}

void ManagerWakeUpTrigger::ActivateTrigger() {
    if (engine::Collider* trigger = TriggerCollider()) trigger->SetEnabled(true);
    _triggerActive = true;
}

bool ManagerWakeUpTrigger::IsListed(const Unit& unit) const {
    return std::any_of(_unitsInRange.begin(), _unitsInRange.end(),
                       [&unit](const engine::Ref<Unit>& u) { return u.Get() == &unit; });
}

void ManagerWakeUpTrigger::OnEntered(Unit& unit) {
    // Only an armed trigger takes units in; a stray report while disarmed is not a visit.
    if (!_triggerActive) return;
    FacilityZone::OnEntered(unit);
}

void ManagerWakeUpTrigger::OnExited(Unit& unit) {
    // A unit the wake-up already let go has been told it left: never twice.
    if (!IsListed(unit)) return;
    FacilityZone::OnExited(unit);
}

void ManagerWakeUpTrigger::TriggerWakeUp() {
    // Disarmed before the units are released and the event is raised, so listeners already see an
    // inactive trigger and may arm it again.
    _triggerActive = false;
    if (engine::Collider* trigger = TriggerCollider()) trigger->SetEnabled(false);
    ReleaseUnits();
    OnManagerWakeUp.Raise();
}

engine::Routine ManagerWakeUpTrigger::FacilityTickRoutine() {
    return CountdownRoutine(this);
}

engine::Routine ManagerWakeUpTrigger::CountdownRoutine(ManagerWakeUpTrigger* self) {
    // The count is local to the routine: once the zone has emptied and the routine has ended, the
    // next run starts from the full time.
    float countdown = self->_facilitiesConfig.ManagerWakeUpTime;
    while (true) {
        if (self->UnitsInRangeCount() == 0) {
            self->_facilityTickHandle.Reset();
            co_return;
        }
        const bool windowOpen = self->_windowsService && self->_windowsService->IsAnyWindowOpened();
        if (self->_triggerActive && !windowOpen) {
            countdown -= engine::Time::unscaledDeltaTime();
            // Zero does not fire yet: with a time of 2 and frames of 0.5 s the count goes 1.5, 1,
            // 0.5, 0 and wakes him on the fifth frame at -0.5.
            if (countdown < 0.0f) self->TriggerWakeUp();
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
