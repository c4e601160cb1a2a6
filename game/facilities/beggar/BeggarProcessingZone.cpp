/*
 * Adds a sign and effects to the processing of a begging spot. The start hook runs the effects and
 * picks one unit to raise its sign; the end hook undoes both for that same unit, which _activeUnit
 * remembers in between.
 */
#include "game/facilities/beggar/BeggarProcessingZone.h"

#include "game/facilities/ProcessingZoneAnimations.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitObjects.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void BeggarProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("MoneySpawner", &BeggarProcessingZone::_moneySpawner);
    f.Field("Effects", &BeggarProcessingZone::_effects);
}

void BeggarProcessingZone::SetUp() {
    FacilityProcessingZone::SetUp();
    // Effects begin stopped, so they play only between the start and end hooks.
    if (ProcessingZoneAnimations* effects = _effects.Get()) effects->StopAnimations();
}

engine::Transform& BeggarProcessingZone::ProcessingOrigin() {
    if (engine::Object* spawner = _moneySpawner.Get()) return spawner->transform();
    return FacilityProcessingZone::ProcessingOrigin();
}

void BeggarProcessingZone::OnProcessingStarted() {
    FacilityProcessingZone::OnProcessingStarted();
    if (ProcessingZoneAnimations* effects = _effects.Get()) effects->RunAnimations();
    std::vector<Unit*> units = UnitsInRange();
    // Only the first unit in range is chosen, and an empty zone leaves the reference empty.
    // Keeping it lets the end hook lower the right sign even when that unit has already left the
    // range.
    _activeUnit = units.empty() ? engine::Ref<Unit>() : engine::Ref<Unit>::From(units.front());
    if (Unit* unit = _activeUnit.Get()) ShowSign(*unit, true);
}

void BeggarProcessingZone::OnProcessingEnded() {
    FacilityProcessingZone::OnProcessingEnded();
    if (ProcessingZoneAnimations* effects = _effects.Get()) effects->StopAnimations();
    // Processing may have started with nobody in the zone (an idle or managed
    // facility); then there is no sign to put away.
    if (Unit* unit = _activeUnit.Get()) ShowSign(*unit, false);
    _activeUnit.Reset();
}

// Animation and sign object are switched separately, so a unit with just one of the two modules
// still gets that part.
void BeggarProcessingZone::ShowSign(Unit& unit, bool on) {
    const UnitModules& modules = unit.Controllers();
    if (UnitAnimate* animate = modules.Animate.Get()) {
        animate->AMSetTopLayer(on ? 1.0f : 0.0f);
        animate->AMSetSign(on);
    }
    if (UnitObjects* objects = modules.Objects.Get()) objects->OMSetSign(on);
}

}  // namespace game
