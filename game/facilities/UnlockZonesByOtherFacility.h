#pragma once

#include "game/facilities/AUnlockByOtherFacility.h"

#include <vector>

namespace game {

// Shows a list of objects once another facility has reached a level, each
// checked in turn.
//
// File fields, besides AUnlockByOtherFacility's: "LockCheckObject" (["#id", ...]).
class UnlockZonesByOtherFacility : public AUnlockByOtherFacility {
public:
    static void DescribeFields(engine::FieldSet& f);

protected:
    std::span<const engine::Ref<engine::Object>> LockCheckObjects() const override {
        return _lockCheckObject;
    }

private:
    std::vector<engine::Ref<engine::Object>> _lockCheckObject;
};

}  // namespace game
