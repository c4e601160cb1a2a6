#pragma once

#include "game/core/Enums.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

namespace game {

// The root of a placed facility template: when created it hands its facility
// to every FacilityZone below it, before they wake, so a map author places a
// facility by placing one template and setting this one field. Undefined
// leaves the zones' own values.
//
// File fields: "Facility" (eFacility).
class FacilitySetup : public engine::Component {
public:
    eFacility FacilityType() const { return _facility; }
    void SetFacilityType(eFacility facility) { _facility = facility; }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;

private:
    eFacility _facility = eFacility::Undefined;
};

}  // namespace game
