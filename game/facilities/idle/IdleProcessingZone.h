#pragma once

#include "game/facilities/FacilityProcessingZone.h"

#include "engine/core/Ref.h"

namespace game {

class FacilityParticleEmitter;

// A facility that earns on its own from the moment it is unlocked (its
// IdleFacility flag does that): each finished cycle plays a burst of income
// particles, and income flies from the processing bar.
//
// File fields, besides FacilityProcessingZone's: "IncomeParticles" ("#id" of a
// FacilityParticleEmitter, optional).
class IdleProcessingZone : public FacilityProcessingZone {
public:
    static void DescribeFields(engine::FieldSet& f);

protected:
    engine::Transform& ProcessingOrigin() override;
    void ProcessingFinished() override;

private:
    engine::Ref<FacilityParticleEmitter> _incomeParticles;
};

}  // namespace game
