#pragma once

#include "game/facilities/FacilityZone.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace game {

class CombinedFacilityStorageMoney;

// One money stack shared by several facilities. Each facility may hold the
// stack's spots divided by the number of facilities; a pick-up is shared out
// over the facilities in list order, each giving up to its own props (every
// facility is asked, also for none). The zone's own Facility field is not
// used for money.
//
// File fields, besides FacilityZone's: "CombinedFacilities" (list of
// eFacility; order matters), "MoneyRenderer" ("#id" of the
// CombinedFacilityStorageMoney), "CollectTrigger" ("#id" of the capsule).
class CombinedFacilityStorageZone : public FacilityZone {
public:
    eFacilityZone AreaType() const override { return eFacilityZone::Storage; }
    CombinedFacilityStorageMoney* MoneyRenderer() const { return _moneyRenderer.Get(); }
    void SetCombinedFacilities(std::vector<eFacility> facilities) {
        _combinedFacilities = std::move(facilities);
    }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    void OnDestroy() override;
    engine::Routine FacilityTickRoutine() override;

private:
    void TryCollectIncome();
    void OnStore(FacilityProcessingArgs args);

    std::vector<eFacility> _combinedFacilities;
    engine::Ref<CombinedFacilityStorageMoney> _moneyRenderer;
    engine::Ref<engine::CapsuleCollider> _collectTrigger;
    std::vector<std::shared_ptr<Facility>> _facilities;
    bool _subscribed = false;
};

}  // namespace game
