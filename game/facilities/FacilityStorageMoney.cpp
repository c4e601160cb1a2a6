/*
 * Binds the money stack of the base class to one facility. Init stores the facility and builds the
 * stack; the overrides answer how many props to show and which cells stay empty.
 */
#include "game/facilities/FacilityStorageMoney.h"

#include "game/model/Facility.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void FacilityStorageMoney::DescribeFields(engine::FieldSet& f) {
    AFacilityStorageMoney::DescribeFields(f);
    f.Field("HasMask", &FacilityStorageMoney::_hasMask);
    f.Field("MaskGridSize", &FacilityStorageMoney::_maskGridSize);
    f.Field("MaskGridOffset", &FacilityStorageMoney::_maskGridOffset);
}

void FacilityStorageMoney::Init(std::shared_ptr<Facility> facility,
                                const FacilitiesConfig& config) {
    // Set before InitStack, because CurrentIncomeProps reports 0 while there is no facility.
    _facility = std::move(facility);
    InitStack(config);
}

int32_t FacilityStorageMoney::CurrentIncomeProps() const {
    return _facility ? _facility->IncomeProps() : 0;
}

bool FacilityStorageMoney::InHole(int32_t x, int32_t y, int32_t z) const {
    if (!_hasMask) return false;
    // Per axis the hole starts at S/2 - M/2 + O (whole-number halves) and covers M cells.
    auto inside = [](int32_t cell, int32_t size, int32_t hole, int32_t offset) {
        // Size 5, hole 2 and offset 1 give 2 - 1 + 1 = 2, so cells 2 and 3 are left out.
        const int32_t start = size / 2 - hole / 2 + offset;
        return cell >= start && cell < start + hole;
    };
    const GridSize grid = Grid();
    // A cell must lie inside on all three axes, so a mask size of 0 on one axis means no hole.
    return inside(x, grid.X, _maskGridSize.X, _maskGridOffset.X) &&
           inside(y, grid.Y, _maskGridSize.Y, _maskGridOffset.Y) &&
           inside(z, grid.Z, _maskGridSize.Z, _maskGridOffset.Z);
}

}  // namespace game
