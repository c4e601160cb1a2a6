#pragma once

#include "game/core/Enums.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace game {

// What the models need of a unit (the player, a manager, an NPC): its kind,
// where it stands and its scene object, at which world pointers aim. A unit
// registers with UnitsModel while it is enabled and must unregister before it
// is destroyed (units do both from their enable and disable hooks).
class IUnit {
public:
    virtual ~IUnit() = default;

    virtual eUnit UnitType() const = 0;
    virtual glm::vec3 UnitPosition() const = 0;
    virtual engine::Ref<engine::Object> UnitObject() const = 0;
};

}  // namespace game
