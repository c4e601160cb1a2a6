#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <string>

namespace game {

// Sits on the robot hand's animated object: the hand's clips call PickUp at
// the moment it grips an item and Release when it lets go (clip events named
// "PickUp" and "Release"), and the production line listens to the two events.
class RoboHandEvents : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Event<> OnPickUp;
    engine::Event<> OnRelease;

    void PickUp() { OnPickUp.Raise(); }
    void Release() { OnRelease.Raise(); }

    void OnAnimationEvent(const std::string& function) override;

    static void DescribeFields(engine::FieldSet&) {}
};

}  // namespace game
