/*
 * Registers the one object this unlock checks, after the base class's fields, under the key
 * LockCheckObject.
 */
#include "game/facilities/UnlockZoneByOtherFacility.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void UnlockZoneByOtherFacility::DescribeFields(engine::FieldSet& f) {
    AUnlockByOtherFacility::DescribeFields(f);
    f.Field("LockCheckObject", &UnlockZoneByOtherFacility::_lockCheckObject);
}

}  // namespace game
