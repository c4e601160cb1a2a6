#pragma once

#include "engine/core/Fwd.h"
#include "game/facilities/AFacilityStorageMoney.h"
#include "game/facilities/GridSize.h"
#include "game/model/ModelFwd.h"

#include <memory>

namespace game {

// The money stack of one facility. Its grid may have a hole (HasMask): a box
// of MaskGridSize cells around the grid's centre, shifted by MaskGridOffset,
// where no spot lies.
class FacilityStorageMoney : public AFacilityStorageMoney {
public:
    // Lays the spots out around this object and shows the facility's props
    // from spot 0 on.
    void Init(std::shared_ptr<Facility> facility, const FacilitiesConfig& config);

    static void DescribeFields(engine::FieldSet& f);

protected:
    int32_t CurrentIncomeProps() const override;
    bool InHole(int32_t x, int32_t y, int32_t z) const override;

private:
    bool _hasMask = false;
    GridSize _maskGridSize{1, 1, 1};
    GridSize _maskGridOffset{0, 0, 0};
    std::shared_ptr<Facility> _facility;
};

}  // namespace game
