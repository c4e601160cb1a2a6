/*
 * Starts income at the processing bar when the zone has one, at the base zone's origin otherwise,
 * and plays the burst once the base class has done its own end-of-cycle work.
 */
#include "game/facilities/idle/IdleProcessingZone.h"

#include "game/facilities/FacilityParticleEmitter.h"
#include "game/ui/world/UIProcessingBar.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

void IdleProcessingZone::DescribeFields(engine::FieldSet& f) {
    FacilityProcessingZone::DescribeFields(f);
    f.Field("IncomeParticles", &IdleProcessingZone::_incomeParticles);
}

engine::Transform& IdleProcessingZone::ProcessingOrigin() {
    if (UIProcessingBar* bar = Bar()) return bar->transform();
    return FacilityProcessingZone::ProcessingOrigin();
}

void IdleProcessingZone::ProcessingFinished() {
    FacilityProcessingZone::ProcessingFinished();
    // Looked up at each finish, so an unset or vanished emitter only costs the burst.
    if (FacilityParticleEmitter* burst = _incomeParticles.Get()) burst->Play();
}

}  // namespace game
