#pragma once

#include "game/core/BaseObjectView.h"
#include "game/core/Enums.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <span>

namespace game {

// Shows parts of the map only once another facility has reached a level: at
// start-up and after each upgrade of that facility, each object pops in
// (DoShowFancy, 0.3 s) when the level is reached and vanishes at once when it
// is not. Put this on an active object; the objects it shows may start inactive.
// Subclasses hold the objects.
//
// File fields: "TargetFacility" (eFacility), "RequiredLevel" (int).
class AUnlockByOtherFacility : public BaseObjectView {
public:
    // The rule for one object.
    static void CheckUnlockObject(engine::Object& obj, int32_t facilityLevel,
                                  int32_t requiredLevel);

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

    virtual std::span<const engine::Ref<engine::Object>> LockCheckObjects() const = 0;

private:
    void CheckFacility(FacilityUpgradeArgs args);
    void CheckUnlock();

    std::shared_ptr<MapsModel> _mapsModel;
    eFacility _targetFacility = eFacility::Undefined;
    int32_t _requiredLevel = 1;
    std::shared_ptr<Facility> _facility;
    bool _subscribed = false;
};

}  // namespace game
