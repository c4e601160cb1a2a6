#pragma once

#include "engine/core/Fwd.h"
#include "game/ui/hud/DataBinder_Med_IdleCurrency.h"

namespace game {

// The money counter for labels that show every digit: the first value reads
// in the idle format, the counting frames as the plain decimal text of the
// value (the shortest that reads back the same, no suffix).
class DataBinder_Med_FluidNumbers : public DataBinder_Med_IdleCurrency {
public:
    static void DescribeFields(engine::FieldSet& f) {
        DataBinder_Med_IdleCurrency::DescribeFields(f);
    }

protected:
    std::string CountText(double value) const override;
};

}  // namespace game
