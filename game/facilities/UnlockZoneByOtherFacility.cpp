#include "game/facilities/UnlockZoneByOtherFacility.h"

#include "engine/data/FieldRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UnlockZoneByOtherFacility, "UnlockZoneByOtherFacility");

namespace game {

void UnlockZoneByOtherFacility::DescribeFields(engine::FieldSet& f) {
    AUnlockByOtherFacility::DescribeFields(f);
    f.Field("LockCheckObject", &UnlockZoneByOtherFacility::_lockCheckObject);
}

}  // namespace game
