#pragma once

#include "game/units/UnitModules.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

namespace game {

// A unit's tuning: its walking speed in world units per second (file field
// "Speed", default 5).
class UnitStats : public engine::Component {
public:
    void Init(const UnitModules& modules) { _unitModules = modules; }
    float MoveSpeed() const { return _speed; }
    void SetMoveSpeed(float speed) { _speed = speed; }

    static void DescribeFields(engine::FieldSet& f);

private:
    float _speed = 5.0f;
    UnitModules _unitModules;
};

}  // namespace game
