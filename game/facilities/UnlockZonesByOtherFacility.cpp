#include "game/facilities/UnlockZonesByOtherFacility.h"

#include "game/facilities/UnlockZoneByOtherFacility.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

ENGINE_REGISTER_COMPONENT(game::UnlockZonesByOtherFacility, "UnlockZonesByOtherFacility");

namespace game {

void UnlockZonesByOtherFacility::DescribeFields(engine::FieldSet& f) {
    f.Field("TargetFacility", &UnlockZonesByOtherFacility::_targetFacility);
    f.Field("RequiredLevel", &UnlockZonesByOtherFacility::_requiredLevel);
    f.Field("LockCheckObject", &UnlockZonesByOtherFacility::_lockCheckObject);
}

void UnlockZonesByOtherFacility::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

void UnlockZonesByOtherFacility::Start() {
    if (!_mapsModel) return;
    _facility = _mapsModel->GetFacility(_targetFacility);
    _mapsModel->OnFacilityUpgradeFinished.Add<&UnlockZonesByOtherFacility::CheckFacility>(this);
    _subscribed = true;
    CheckUnlock();
}

void UnlockZonesByOtherFacility::OnDestroy() {
    if (_subscribed)
        _mapsModel->OnFacilityUpgradeFinished.Remove<&UnlockZonesByOtherFacility::CheckFacility>(
            this);
    _subscribed = false;
}

void UnlockZonesByOtherFacility::CheckFacility(eFacility facility) {
    if (facility == _targetFacility) CheckUnlock();
}

void UnlockZonesByOtherFacility::CheckUnlock() {
    if (!_facility) return;
    for (const auto& ref : _lockCheckObject) {
        if (engine::Object* obj = ref.Get()) {
            UnlockZoneByOtherFacility::CheckUnlockObject(*obj, _facility->Level(), _requiredLevel);
        }
    }
}

}  // namespace game
