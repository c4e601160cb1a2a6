/*
 * Links several facilities to one money stack. SetUp divides the spots into a cap per facility,
 * starts the stack and subscribes to finished processing; OnStore then lets the stack fly in what
 * was gained. While the zone is occupied, the tick routine collects for each unit in range and
 * charges the picked bundles to the facilities. The facility list and the configured type list
 * keep the same order and length.
 */
#include "game/facilities/CombinedFacilityStorageZone.h"

#include "game/facilities/CombinedFacilityStorageMoney.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace game {

namespace {
constexpr double kCollectInterval = 0.075;
}

void CombinedFacilityStorageZone::DescribeFields(engine::FieldSet& f) {
    FacilityZone::DescribeFields(f);
    f.Field("CombinedFacilities", &CombinedFacilityStorageZone::_combinedFacilities);
    f.Field("MoneyRenderer", &CombinedFacilityStorageZone::_moneyRenderer);
    f.Field("CollectTrigger", &CombinedFacilityStorageZone::_collectTrigger);
}

void CombinedFacilityStorageZone::Inject(engine::Injector& injector) {
    FacilityZone::Inject(injector);
}

void CombinedFacilityStorageZone::SetUp() {
    FacilityZone::SetUp();
    _facilities.clear();
    CombinedFacilityStorageMoney* money = _moneyRenderer.Get();
    const int32_t spots = money ? money->TotalReservedSpots() : 0;
    // Whole division, so no facility can claim part of a spot: 27 spots for 2 facilities give 13
    // each and leave one over. Types missing from the map still count in the divisor.
    const int32_t cap =
        _combinedFacilities.empty() ? 0 : spots / static_cast<int32_t>(_combinedFacilities.size());
    for (eFacility type : _combinedFacilities) {
        std::shared_ptr<Facility> facility = _mapsModel ? _mapsModel->GetFacility(type) : nullptr;
        if (facility) facility->SetPropsCap(cap);
        // A facility missing from the map keeps its place so the share-out order holds.
        _facilities.push_back(std::move(facility));
    }
    // The caps are set first, because Init reads the facilities' props to fill the stack.
    if (money) money->Init(_facilities, _facilitiesConfig);
    if (_mapsModel) {
        _mapsModel->OnFacilityProcessingFinished.Add<&CombinedFacilityStorageZone::OnStore>(this);
        _subscribed = true;
    }
}

void CombinedFacilityStorageZone::OnDestroy() {
    if (_subscribed)
        _mapsModel->OnFacilityProcessingFinished.Remove<&CombinedFacilityStorageZone::OnStore>(
            this);
    _subscribed = false;
}

void CombinedFacilityStorageZone::OnStore(FacilityProcessingArgs args) {
    if (std::find(_combinedFacilities.begin(), _combinedFacilities.end(), args.Type) ==
        _combinedFacilities.end())
        return;
    // The event supplies only the starting point of the flight; the stack works out the amount
    // from the summed props.
    if (CombinedFacilityStorageMoney* money = _moneyRenderer.Get()) money->StoreIncome(args.Origin);
}

engine::Routine CombinedFacilityStorageZone::FacilityTickRoutine() {
    return RepeatWhileOccupied(this, kCollectInterval, [](FacilityZone* zone) {
        static_cast<CombinedFacilityStorageZone*>(zone)->TryCollectIncome();
    });
}

void CombinedFacilityStorageZone::TryCollectIncome() {
    CombinedFacilityStorageMoney* money = _moneyRenderer.Get();
    if (!money) return;
    engine::CapsuleCollider* capsule = _collectTrigger.Get();
    // Without a capsule the radius is 0, and TryCollect falls back to its minimal reach.
    const float radius = capsule ? capsule->radius() : 0.0f;
    for (Unit* unit : UnitsInRange()) {
        const auto [total, picked] = money->TryCollect(unit->transform(), radius);
        if (picked < 1 || !_mapsModel) continue;
        int32_t t = total;
        int32_t k = picked;
        // Shares the pick-up out in list order. With 10 bundles counted, 6 picked and props of 4
        // and 6, the first facility gets (4, 4), leaving t = 6 and k = 2, and the second gets (6,
        // 2). Both counters drop by the same amount, so t never falls below k.
        for (const auto& facility : _facilities) {
            if (!facility) continue;
            const int32_t props = facility->IncomeProps();
            const int32_t take = std::min(props, k);
            _mapsModel->CollectFromFacility(facility->Type(), std::min(t, props), take);
            t -= take;
            k -= take;
        }
    }
}

}  // namespace game
