/*
 * Replaces only the text of the counting frames; values written at once keep the inherited idle
 * format.
 */
#include "game/ui/hud/DataBinder_Med_FluidNumbers.h"

#include "game/utils/TextFormatterExtensions.h"

#include "engine/data/FieldRegistry.h"

#include <limits>

namespace game {

std::string DataBinder_Med_FluidNumbers::CountText(double value) const {
    return exDotFormat(value, std::numeric_limits<int>::max());
}

}  // namespace game
