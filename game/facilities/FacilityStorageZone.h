#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace game {

class FacilityStorageMoney;

// The money stack of one facility on the ground. Each finished cycle of the
// facility flies its new props onto the stack; every 0.075 s of game time
// while units stand in the zone, each unit picks up the bundles within reach
// and MapsModel pays it the matching share of the stored income. The first
// pick-up happens in the frame the first unit enters. The facility never holds
// more props than the stack has spots.
//
// File fields, besides FacilityZone's: "MoneyRenderer" ("#id" of the
// FacilityStorageMoney), "CollectTrigger" ("#id" of the capsule whose radius
// sets the reach; usually the zone's own trigger).
class FacilityStorageZone : public FacilityZone {
public:
    eFacilityZone AreaType() const override { return eFacilityZone::Storage; }
    FacilityStorageMoney* MoneyRenderer() const { return _moneyRenderer.Get(); }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    void OnDestroy() override;
    engine::Routine FacilityTickRoutine() override;

private:
    void TryCollectIncome();
    void OnStore(FacilityProcessingArgs args);

    engine::Ref<FacilityStorageMoney> _moneyRenderer;
    engine::Ref<engine::CapsuleCollider> _collectTrigger;
    bool _subscribed = false;
};

}  // namespace game
