#pragma once

#include "game/core/Enums.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A world-space pointer over the overlay that aims from one scene object to
// another (the view of the notification template). Implemented by a scene
// component; the model holds it through a weak handle that reads empty once
// the view has removed itself.
class IWorldNotification {
public:
    virtual ~IWorldNotification() = default;

    // Aims from `origin` to `target`; either may read empty later (or already,
    // when no player is registered), which the view must bear.
    virtual void Init(eNotificationType type, engine::Ref<engine::Object> origin,
                      engine::Ref<engine::Object> target) = 0;
    // Shrinks the pointer away, then destroys its object.
    virtual void Destroy() = 0;
    virtual eNotificationType NotificationType() const = 0;
};

}  // namespace game
