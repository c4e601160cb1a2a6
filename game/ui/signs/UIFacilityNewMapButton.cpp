/*
 * Writes the level required for the next map on a label once, at start, and dispatches a signal
 * when a player unit enters the zone. The injected model and signal are checked separately, so a
 * missing one drops only its own half of the behaviour.
 */
#include "game/ui/signs/UIFacilityNewMapButton.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

void UIFacilityNewMapButton::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
    injector.Into(_newMapButtonSignal);
}

void UIFacilityNewMapButton::Start() {
    if (engine::UILabel* label = _requiredLevel.Get(); label && _mapsModel) {
        label->SetText(std::to_string(_mapsModel->GetRequiredLevelForNextMap()));
    }
}

void UIFacilityNewMapButton::OnEntered(Unit& unit) {
    if (unit.UnitType() == eUnit::Player && _newMapButtonSignal) _newMapButtonSignal->Dispatch();
}

void UIFacilityNewMapButton::OnExited(Unit&) {}

void UIFacilityNewMapButton::DescribeFields(engine::FieldSet& f) {
    f.Field("RequiredLevel", &UIFacilityNewMapButton::_requiredLevel);
}

}  // namespace game
