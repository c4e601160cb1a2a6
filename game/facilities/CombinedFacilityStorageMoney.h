#pragma once

#include "game/facilities/AFacilityStorageMoney.h"

#include <memory>
#include <vector>

namespace engine {
class FieldSet;
}

namespace game {

class Facility;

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
