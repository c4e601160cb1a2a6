/*
 * Shows or hides the subclass's objects by comparing one facility's level with a required level.
 * Start looks the facility up, subscribes to finished upgrades and checks once, so the objects are
 * right before the first event. Later events reach CheckUnlock only when they concern the target
 * facility.
 */
#include "game/facilities/AUnlockByOtherFacility.h"

#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"

namespace game {

void AUnlockByOtherFacility::DescribeFields(engine::FieldSet& f) {
    f.Field("TargetFacility", &AUnlockByOtherFacility::_targetFacility);
    f.Field("RequiredLevel", &AUnlockByOtherFacility::_requiredLevel);
}

void AUnlockByOtherFacility::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
}

void AUnlockByOtherFacility::CheckUnlockObject(engine::Object& obj, int32_t facilityLevel,
                                               int32_t requiredLevel) {
    // Acts only when the object's active state disagrees with the level, so a shown object does
    // not pop in again on later upgrades. With a required level of 3, level 2 hides it and level 3
    // shows it.
    if (!obj.activeSelf() && facilityLevel >= requiredLevel) {
        TweenExtensions::DoShowFancy(obj, 0.3f);
    } else if (obj.activeSelf() && facilityLevel < requiredLevel) {
        // Ends a pop-in that may still be running before the object is hidden.
        engine::Tweens::Kill(obj, true);
        obj.SetActive(false);
    }
}

void AUnlockByOtherFacility::Start() {
    if (!_mapsModel) return;
    _facility = _mapsModel->GetFacility(_targetFacility);
    _mapsModel->OnFacilityUpgradeFinished.Add<&AUnlockByOtherFacility::CheckFacility>(this);
    _subscribed = true;
    CheckUnlock();
}

void AUnlockByOtherFacility::OnDestroy() {
    // The flag is set only after a model was found, so it also guards the pointer.
    if (_subscribed)
        _mapsModel->OnFacilityUpgradeFinished.Remove<&AUnlockByOtherFacility::CheckFacility>(this);
    _subscribed = false;
}

void AUnlockByOtherFacility::CheckFacility(FacilityUpgradeArgs args) {
    const eFacility facility = args.Type;
    if (facility == _targetFacility) CheckUnlock();
}

void AUnlockByOtherFacility::CheckUnlock() {
    if (!_facility) return;
    for (const engine::Ref<engine::Object>& ref : LockCheckObjects()) {
        if (engine::Object* obj = ref.Get())
            CheckUnlockObject(*obj, _facility->Level(), _requiredLevel);
    }
}

}  // namespace game
