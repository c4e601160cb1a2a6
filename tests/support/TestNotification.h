#pragma once

#include "game/model/IWorldNotification.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game::testing {

// The world pointer's stand-in: remembers how it was aimed and goes at the
// end of the frame in which Destroy was called.
class TestNotification : public engine::Component, public IWorldNotification {
public:
    void Init(eNotificationType type, engine::Ref<engine::Object> origin,
              engine::Ref<engine::Object> target) override {
        Type = type;
        Origin = origin;
        Target = target;
        ++InitCount;
    }
    void Destroy() override {
        ++DestroyCount;
        engine::Object::Destroy(&object());
    }
    eNotificationType NotificationType() const override { return Type; }

    eNotificationType Type = eNotificationType::SleepingUnit;
    engine::Ref<engine::Object> Origin;
    engine::Ref<engine::Object> Target;
    int InitCount = 0;
    int DestroyCount = 0;
};

}  // namespace game::testing
