/*
 * Gates a passage by player level. Start looks up the bound facility's unlock level; from then on
 * every level update compares the model's current level with it and sets the blocker, the wall and
 * the sign's own object together. A player unit entering the zone dispatches the signal.
 */
#include "game/ui/signs/UIFacilityNewZoneButton.h"

#include "game/core/Signals.h"
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/units/DynamicWall.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

void UIFacilityNewZoneButton::Inject(engine::Injector& injector) {
    injector.Into(_newMapButtonSignal);
    injector.Into(_progressionModel);
    injector.Into(_mapsModel);
}

void UIFacilityNewZoneButton::Start() {
    if (_progressionModel) {
        _progressionModel->OnPlayerLevelUpdate.Add<&UIFacilityNewZoneButton::OnLevelUpdate>(this);
        _subscribed = true;
    }
    // Without a facility the required level becomes 0, which no level from 0 up falls below, so
    // the passage starts open.
    std::shared_ptr<Facility> facility =
        _mapsModel ? _mapsModel->GetFacility(_bindToFacility) : nullptr;
    _requiredUnlockLevel = facility ? facility->UnlockLevel() : 0;
    if (engine::UILabel* label = _requiredLevel.Get())
        label->SetText(std::to_string(_requiredUnlockLevel));
    // Applies the state now instead of at the first level change. It must follow the assignment of
    // _requiredUnlockLevel, which IsLocked reads.
    OnLevelUpdate(_progressionModel ? _progressionModel->CurrentLevel() : 0);
}

// Stays subscribed while its object is off: the level can fall back below.
void UIFacilityNewZoneButton::OnDestroy() {
    // The flag pairs this with the Add in Start, so an object destroyed before Start removes
    // nothing.
    if (_progressionModel && _subscribed)
        _progressionModel->OnPlayerLevelUpdate.Remove<&UIFacilityNewZoneButton::OnLevelUpdate>(
            this);
    _subscribed = false;
}

// With a required level of 5, level 4 is locked and level 5 is open. Without a progression model
// nothing is locked.
bool UIFacilityNewZoneButton::IsLocked() const {
    return _progressionModel && _progressionModel->CurrentLevel() < _requiredUnlockLevel;
}

// The argument is ignored and the level read again from the model, so the value Start passes
// doesn't affect the result.
void UIFacilityNewZoneButton::OnLevelUpdate(int32_t) {
    const bool locked = IsLocked();
    if (engine::Collider* blocker = _blocker.Get()) blocker->SetEnabled(locked);
    if (DynamicWall* wall = _wall.Get()) wall->SetEnabled(!locked);
    object().SetActive(locked);
}

void UIFacilityNewZoneButton::OnEntered(Unit& unit) {
    if (unit.UnitType() == eUnit::Player && _newMapButtonSignal) _newMapButtonSignal->Dispatch();
}

void UIFacilityNewZoneButton::OnExited(Unit&) {}

void UIFacilityNewZoneButton::DescribeFields(engine::FieldSet& f) {
    f.Field("BindToFacility", &UIFacilityNewZoneButton::_bindToFacility)
        .Field("RequiredLevel", &UIFacilityNewZoneButton::_requiredLevel)
        .Field("Blocker", &UIFacilityNewZoneButton::_blocker)
        .Field("Wall", &UIFacilityNewZoneButton::_wall);
}

}  // namespace game
