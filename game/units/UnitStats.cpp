/*
 * Registers the walking speed so that files can set it.
 */
#include "game/units/UnitStats.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void UnitStats::DescribeFields(engine::FieldSet& f) {
    f.Field("Speed", &UnitStats::_speed);
}

}  // namespace game
