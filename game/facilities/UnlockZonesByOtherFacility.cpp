#include "game/facilities/UnlockZonesByOtherFacility.h"

#include "engine/data/FieldRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UnlockZonesByOtherFacility, "UnlockZonesByOtherFacility");

namespace game {

void UnlockZonesByOtherFacility::DescribeFields(engine::FieldSet& f) {
    AUnlockByOtherFacility::DescribeFields(f);
    f.Field("LockCheckObject", &UnlockZonesByOtherFacility::_lockCheckObject);
}

}  // namespace game
