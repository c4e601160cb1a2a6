#include "game/facilities/UnlockZoneByOtherFacility.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(game::UnlockZoneByOtherFacility, "UnlockZoneByOtherFacility");

namespace game {

void UnlockZoneByOtherFacility::DescribeFields(engine::FieldSet& f) {
    f.Field("TargetFacility", &UnlockZoneByOtherFacility::_targetFacility);
    f.Field("RequiredLevel", &UnlockZoneByOtherFacility::_requiredLevel);
    f.Field("LockCheckObject", &UnlockZoneByOtherFacility::_lockCheckObject);
}

void UnlockZoneByOtherFacility::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

void UnlockZoneByOtherFacility::CheckUnlockObject(engine::Object& obj, int32_t facilityLevel,
                                                  int32_t requiredLevel) {
    if (!obj.activeSelf() && facilityLevel >= requiredLevel) {
        TweenExtensions::DoShowFancy(obj, 0.3f);
    } else if (obj.activeSelf() && facilityLevel < requiredLevel) {
        engine::Tweens::Kill(obj, true);
        obj.SetActive(false);
    }
}

void UnlockZoneByOtherFacility::Start() {
    if (!_mapsModel) return;
    _facility = _mapsModel->GetFacility(_targetFacility);
    _mapsModel->OnFacilityUpgradeFinished.Add<&UnlockZoneByOtherFacility::CheckFacility>(this);
    _subscribed = true;
    CheckUnlock();
}

void UnlockZoneByOtherFacility::OnDestroy() {
    if (_subscribed)
        _mapsModel->OnFacilityUpgradeFinished.Remove<&UnlockZoneByOtherFacility::CheckFacility>(
            this);
    _subscribed = false;
}

void UnlockZoneByOtherFacility::CheckFacility(eFacility facility) {
    if (facility == _targetFacility) CheckUnlock();
}

void UnlockZoneByOtherFacility::CheckUnlock() {
    engine::Object* obj = _lockCheckObject.Get();
    if (!obj || !_facility) return;
    CheckUnlockObject(*obj, _facility->Level(), _requiredLevel);
}

}  // namespace game
