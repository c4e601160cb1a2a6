#pragma once

#include "engine/core/Fwd.h"
#include "game/core/BaseObjectView.h"
#include "game/ui/SceneFwd.h"

namespace game {

// A trigger area on the ground that reacts to units: when a collider whose
// object carries a Unit enters or leaves a trigger collider of this object,
// the zone hears of it through OnEntered and OnExited. Colliders without a
// Unit are ignored. Put the trigger collider (BoxCollider, CapsuleCollider,
// CircleCollider with isTrigger) on the zone's own object; the units must
// have dynamic bodies (a CharacterController or a dynamic Rigidbody).
class AActivationZone : public BaseObjectView {
public:
    virtual void OnEntered(Unit& unit) = 0;
    virtual void OnExited(Unit& unit) = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
