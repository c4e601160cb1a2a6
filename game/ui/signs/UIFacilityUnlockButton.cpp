/*
 * Shows a sign over a facility while the player's level is below the facility's unlock level.
 * Start sets the scale and the trigger at once through FastCheck; later level updates go through
 * LevelCheck, which animates the change. Both rely on _hidden, which is true while the sign is up.
 */
#include "game/ui/signs/UIFacilityUnlockButton.h"

#include "game/core/Signals.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

void UIFacilityUnlockButton::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
    injector.Into(_progressionModel);
    injector.Into(_newMapButtonSignal);
}

void UIFacilityUnlockButton::Start() {
    // A trigger set in the fields wins; otherwise the collider on the sign's own object is used.
    if (!_triggerZone)
        _triggerZone =
            engine::Ref<engine::Collider>::From(object().GetComponent<engine::Collider>());
    _facility = _mapsModel ? _mapsModel->GetFacility(_facilityType) : nullptr;
    if (engine::UILabel* label = _requiredLevel.Get())
        label->SetText(std::to_string(UnlockLevel()));
    _hidden = false;
    if (_progressionModel) {
        _progressionModel->OnPlayerLevelUpdate.Add<&UIFacilityUnlockButton::LevelCheck>(this);
        _subscribed = true;
    }
    // Runs after _facility is looked up, because UnlockLevel reads it.
    FastCheck();
}

void UIFacilityUnlockButton::OnDestroy() {
    if (_progressionModel && _subscribed)
        _progressionModel->OnPlayerLevelUpdate.Remove<&UIFacilityUnlockButton::LevelCheck>(this);
    _subscribed = false;
}

// Without a facility this gives 0, so a player at level 0 or above never sees the sign.
int32_t UIFacilityUnlockButton::UnlockLevel() const {
    return _facility ? _facility->UnlockLevel() : 0;
}

void UIFacilityUnlockButton::SetTrigger(bool enabled) {
    if (engine::Collider* trigger = _triggerZone.Get()) trigger->SetEnabled(enabled);
}

// Sets the state without a tween. The sign goes away by scale 0 while its object stays active.
void UIFacilityUnlockButton::FastCheck() {
    const bool locked = _progressionModel && _progressionModel->CurrentLevel() < UnlockLevel();
    transform().SetLocalScale(glm::vec3(locked ? 1.0f : 0.0f));
    SetTrigger(locked);
    _hidden = locked;
}

// Acts only when the sign and the level disagree. With an unlock level of 3 and the sign up, going
// from 2 to 3 shrinks it; with the sign already gone, going from 3 to 4 does nothing. The level
// comes from the model, not from the argument.
void UIFacilityUnlockButton::LevelCheck(int32_t) {
    if (!_progressionModel) return;
    const bool reached = _progressionModel->CurrentLevel() >= UnlockLevel();
    if (_hidden && reached) {
        engine::Tweens::Scale(transform(), 0.0f, SCALE_TIME)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this] {
                SetTrigger(false);
                _hidden = false;
            });
    } else if (!_hidden && !reached) {
        engine::Tweens::Scale(transform(), 1.0f, SCALE_TIME)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([this] {
                SetTrigger(true);
                _hidden = true;
            });
    }
}

void UIFacilityUnlockButton::OnEntered(Unit& unit) {
    if (unit.UnitType() == eUnit::Player && _newMapButtonSignal) _newMapButtonSignal->Dispatch();
}

void UIFacilityUnlockButton::OnExited(Unit&) {}

void UIFacilityUnlockButton::DescribeFields(engine::FieldSet& f) {
    f.Field("FacilityType", &UIFacilityUnlockButton::_facilityType)
        .Field("RequiredLevel", &UIFacilityUnlockButton::_requiredLevel)
        .Field("TriggerZone", &UIFacilityUnlockButton::_triggerZone);
}

}  // namespace game
