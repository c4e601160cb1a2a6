#pragma once

#include "engine/core/Fwd.h"
#include "game/facilities/AFacilityStorageMoney.h"
#include "game/model/ModelFwd.h"

#include <memory>
#include <vector>

namespace game {

// One money stack shared by several facilities; its grid has no hole and it
// shows the sum of their props.
class CombinedFacilityStorageMoney : public AFacilityStorageMoney {
public:
    void Init(std::vector<std::shared_ptr<Facility>> facilities, const FacilitiesConfig& config);

    static void DescribeFields(engine::FieldSet& f);

protected:
    int32_t CurrentIncomeProps() const override;

private:
    std::vector<std::shared_ptr<Facility>> _facilities;
};

}  // namespace game
