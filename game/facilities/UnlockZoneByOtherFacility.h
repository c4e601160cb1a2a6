#pragma once

#include "game/facilities/AUnlockByOtherFacility.h"

namespace game {

// Shows one object once another facility has reached a level.
//
// File fields, besides AUnlockByOtherFacility's: "LockCheckObject" ("#id").
class UnlockZoneByOtherFacility : public AUnlockByOtherFacility {
public:
    static void DescribeFields(engine::FieldSet& f);

protected:
    std::span<const engine::Ref<engine::Object>> LockCheckObjects() const override {
        return {&_lockCheckObject, 1};
    }

private:
    engine::Ref<engine::Object> _lockCheckObject;
};

}  // namespace game
