/*
 * Moves a facility's income through its stack on the ground. A finished cycle reaches OnStore and
 * adds bundles; the tick routine lets units take them and reports each pick-up to MapsModel for
 * payment. SetUp ties stack, facility and event together before either path can work.
 */
#include "game/facilities/FacilityStorageZone.h"

#include "game/facilities/FacilityStorageMoney.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/CapsuleCollider.h"

namespace game {

namespace {
constexpr double kCollectInterval = 0.075;
}

void FacilityStorageZone::DescribeFields(engine::FieldSet& f) {
    FacilityZone::DescribeFields(f);
    f.Field("MoneyRenderer", &FacilityStorageZone::_moneyRenderer);
    f.Field("CollectTrigger", &FacilityStorageZone::_collectTrigger);
}

void FacilityStorageZone::Inject(engine::Injector& injector) {
    FacilityZone::Inject(injector);
}

void FacilityStorageZone::SetUp() {
    FacilityZone::SetUp();
    FacilityStorageMoney* money = _moneyRenderer.Get();
    if (money) money->Init(_facility, _facilitiesConfig);
    // Needs Init to have run, since that lays out the spots being counted.
    if (_facility && money) _facility->SetPropsCap(money->TotalReservedSpots());
    if (_mapsModel) {
        _mapsModel->OnFacilityProcessingFinished.Add<&FacilityStorageZone::OnStore>(this);
        _subscribed = true;
    }
}

void FacilityStorageZone::OnDestroy() {
    // _subscribed is set only when _mapsModel exists, so the pointer needs no test of its own
    // here.
    if (_subscribed)
        _mapsModel->OnFacilityProcessingFinished.Remove<&FacilityStorageZone::OnStore>(this);
    _subscribed = false;
}

void FacilityStorageZone::OnStore(FacilityProcessingArgs args) {
    if (args.Type != _facilityType) return;
    if (FacilityStorageMoney* money = _moneyRenderer.Get()) money->StoreIncome(args.Origin);
}

engine::Routine FacilityStorageZone::FacilityTickRoutine() {
    // The cast holds because the zone handed to the callback is the one passed in as this.
    return RepeatWhileOccupied(this, kCollectInterval, [](FacilityZone* zone) {
        static_cast<FacilityStorageZone*>(zone)->TryCollectIncome();
    });
}

void FacilityStorageZone::TryCollectIncome() {
    FacilityStorageMoney* money = _moneyRenderer.Get();
    if (!money) return;
    engine::CapsuleCollider* capsule = _collectTrigger.Get();
    // Without a capsule the reach passed on is 0.
    const float radius = capsule ? capsule->radius() : 0.0f;
    // Units collect one after another, so an earlier unit in the list gets first pick; one that
    // picks nothing is not reported.
    for (Unit* unit : UnitsInRange()) {
        const auto [total, picked] = money->TryCollect(unit->transform(), radius);
        if (picked >= 1 && _mapsModel)
            _mapsModel->CollectFromFacility(_facilityType, total, picked);
    }
}

}  // namespace game
