#pragma once

#include "game/model/IUnit.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game::testing {

// A unit the models can register: its kind is set by the test, its place is
// its object's.
class TestUnit : public engine::Component, public IUnit {
public:
    eUnit UnitType() const override { return Type; }
    glm::vec3 UnitPosition() const override { return transform().position(); }
    engine::Ref<engine::Object> UnitObject() const override { return object().ref(); }
    eUnit Type = eUnit::Undefined;
};

}  // namespace game::testing
