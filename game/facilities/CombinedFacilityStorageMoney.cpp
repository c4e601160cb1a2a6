/*
 * Feeds the shared stack with the sum of several facilities' props, counting a missing facility as
 * none.
 */
#include "game/facilities/CombinedFacilityStorageMoney.h"

#include "game/model/Facility.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void CombinedFacilityStorageMoney::DescribeFields(engine::FieldSet& f) {
    AFacilityStorageMoney::DescribeFields(f);
}

void CombinedFacilityStorageMoney::Init(std::vector<std::shared_ptr<Facility>> facilities,
                                        const FacilitiesConfig& config) {
    // The list must be in place before InitStack, which calls CurrentIncomeProps to fill the
    // starting spots.
    _facilities = std::move(facilities);
    InitStack(config);
}

int32_t CombinedFacilityStorageMoney::CurrentIncomeProps() const {
    int32_t sum = 0;
    for (const auto& facility : _facilities) {
        if (facility) sum += facility->IncomeProps();
    }
    return sum;
}

}  // namespace game
