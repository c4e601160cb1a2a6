/*
 * Registers the object list under the same singular key, LockCheckObject, whose value here is an
 * array.
 */
#include "game/facilities/UnlockZonesByOtherFacility.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void UnlockZonesByOtherFacility::DescribeFields(engine::FieldSet& f) {
    AUnlockByOtherFacility::DescribeFields(f);
    f.Field("LockCheckObject", &UnlockZonesByOtherFacility::_lockCheckObject);
}

}  // namespace game
