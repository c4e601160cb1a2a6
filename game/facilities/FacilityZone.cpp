/*
 * Tracks which accepted units stand in the zone and ties the life of one tick routine to them.
 * Entry lists a unit and may start the routine, exit removes it and may stop it, and Start catches
 * up with units that came in before SetUp had filled the facility and config. The list holds
 * references that can die, so it is pruned or filtered before its contents count.
 */
#include "game/facilities/FacilityZone.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/StorageModel.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

#include <algorithm>

namespace game {

void FacilityZone::DescribeFields(engine::FieldSet& f) {
    f.Field("AllowInteraction", &FacilityZone::_allowInteraction);
    f.Field("Facility", &FacilityZone::_facilityType);
    f.Field("FocusZone", &FacilityZone::_focusZone);
}

void FacilityZone::Inject(engine::Injector& injector) {
    injector.Into(_configsProviderService);
    injector.Into(_mapsModel);
    injector.Into(_storageModel);
}

engine::Transform* FacilityZone::FocusZone() const {
    if (engine::Object* focus = _focusZone.Get()) return &focus->transform();
    return transform().parent();
}

void FacilityZone::Start() {
    SetUp();
    // A unit standing in the zone when it appeared entered before the set-up.
    PruneUnits();
    // A subclass may have switched the object off during SetUp, in which case no routine is
    // started.
    if (!_unitsInRange.empty() && isActiveAndEnabled()) StartTickRoutine();
}

void FacilityZone::SetUp() {
    const FacilitiesConfig* config =
        _configsProviderService ? _configsProviderService->FacilitiesConfig() : nullptr;
    // Copied into the zone; without a provider or a config the defaults of FacilitiesConfig apply.
    _facilitiesConfig = config ? *config : FacilitiesConfig{};
    _facility = _mapsModel ? _mapsModel->GetFacility(_facilityType) : nullptr;
    _isSetUp = true;
}

bool FacilityZone::Accepts(const Unit& unit) const {
    return IsUnitAccepted(_allowInteraction, unit.UnitType());
}

bool FacilityZone::PruneUnits() {
    return std::erase_if(_unitsInRange, [](const engine::Ref<Unit>& u) { return !u.IsAlive(); }) >
           0;
}

std::vector<Unit*> FacilityZone::UnitsInRange() const {
    std::vector<Unit*> out;
    for (const auto& ref : _unitsInRange) {
        if (Unit* unit = ref.Get()) out.push_back(unit);
    }
    return out;
}

// Counts living references without pruning, so the raw list may be longer than the result.
size_t FacilityZone::UnitsInRangeCount() const {
    return static_cast<size_t>(
        std::count_if(_unitsInRange.begin(), _unitsInRange.end(),
                      [](const engine::Ref<Unit>& u) { return u.IsAlive(); }));
}

void FacilityZone::OnEntered(Unit& unit) {
    if (!Accepts(unit)) return;
    unit.ToggleFacilityZone(this, _facilityType, AreaType(), true);
    PruneUnits();
    // A unit reported twice is listed once and keeps its place in the order of entry.
    const auto listed =
        std::find_if(_unitsInRange.begin(), _unitsInRange.end(),
                     [&unit](const engine::Ref<Unit>& u) { return u.Get() == &unit; });
    if (listed == _unitsInRange.end()) _unitsInRange.push_back(engine::Ref<Unit>::From(&unit));
    OnUnitsCountChanged();
    // Tested after pruning, so a destroyed unit still on the list does not keep a newcomer from
    // counting as the first.
    if (_unitsInRange.size() == 1 && !_facilityTickHandle.IsRunning()) StartTickRoutine();
}

void FacilityZone::OnExited(Unit& unit) {
    if (!Accepts(unit)) return;
    unit.ToggleFacilityZone(this, _facilityType, AreaType(), false);
    PruneUnits();
    std::erase_if(_unitsInRange, [&unit](const engine::Ref<Unit>& u) { return u.Get() == &unit; });
    OnUnitsCountChanged();
    // A facility that can complete its processing by itself keeps the routine running after the
    // last unit has left.
    if (_unitsInRange.empty() && (!_facility || !_facility->CanAutocompleteProcessing()))
        StopTickRoutine();
}

void FacilityZone::ReleaseUnits() {
    // Cleared first, so a unit's reaction cannot find itself still listed.
    std::vector<engine::Ref<Unit>> inside;
    // The swap leaves the member empty while the local list is walked, so a reaction that changes
    // the member cannot disturb this loop.
    inside.swap(_unitsInRange);
    for (const auto& ref : inside) {
        if (Unit* unit = ref.Get())
            unit->ToggleFacilityZone(this, _facilityType, AreaType(), false);
    }
    if (!inside.empty()) OnUnitsCountChanged();
}

void FacilityZone::StartTickRoutine() {
    // Before the set-up the zone has no facility yet; Start catches up.
    if (!_isSetUp || _facilityTickHandle.IsRunning()) return;
    _facilityTickHandle = StartRoutine(FacilityTickRoutine());
}

void FacilityZone::StopTickRoutine() {
    if (!_facilityTickHandle.IsRunning()) {
        // A routine that has already ended still leaves its handle to be cleared.
        _facilityTickHandle.Reset();
        return;
    }
    StopRoutine(_facilityTickHandle);
    _facilityTickHandle.Reset();
}

engine::Routine FacilityZone::RepeatWhileOccupied(FacilityZone* self, double interval,
                                                  void (*step)(FacilityZone*)) {
    while (true) {
        // Destroyed units report no exit, so this test is what ends the routine after the last one
        // is destroyed. The step runs at once on the first pass and the wait follows it.
        if (self->UnitsInRangeCount() == 0) {
            self->_facilityTickHandle.Reset();
            co_return;
        }
        step(self);
        co_await engine::Seconds(interval);
    }
}

}  // namespace game
