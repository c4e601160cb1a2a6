#pragma once

#include "game/core/Enums.h"
#include "game/model/IWorldNotification.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace game {

// The screen-edge pointer on the overlay that leads the player from one scene
// object (the origin, usually the player) to another (a facility marker, a
// sleeping manager). It sits over the target while the target is on screen
// and slides along the screen edge when it is not, its arrow turned towards
// the target; it shrinks away while the two are close. Either end may go
// with its scene before the notifications model removes the pointer: then
// the pointer hides itself and stops.
class UIWorldNotification : public engine::Component, public IWorldNotification {
public:
    void Init(eNotificationType type, engine::Ref<engine::Object> origin,
              engine::Ref<engine::Object> target) override;
    // Shows or hides the whole pointer (0.25 s); the distance rule works on
    // another part, so either can hide it.
    void SetVisibility(bool visible);
    // Shrinks away (0.25 s), then destroys the object.
    void Destroy() override;
    eNotificationType NotificationType() const override { return _type; }

    // True while it follows its ends (from Init until it goes or loses one).
    bool IsTracking() const { return _myRect.IsAlive(); }
    bool IsCloseByVisible() const { return _visible; }

    // One placement from the camera, as the late update does it.
    void Track(const engine::Camera& camera);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void LateUpdate() override;

private:
    void Conceal();

    engine::Ref<engine::Object> _holder;
    engine::Ref<engine::Object> _hider;
    float _hideDist = 1.75f;
    engine::Ref<engine::Object> _background;
    engine::Ref<engine::Object> _icon;
    glm::vec2 _offScreenOffset{70.0f, 70.0f};
    engine::Ref<engine::Object> _sleepIcon;
    engine::Ref<engine::Object> _happinessIcon;
    engine::Ref<engine::Object> _hungerIcon;

    eNotificationType _type = eNotificationType::SleepingUnit;
    engine::Ref<engine::Object> _target;
    engine::Ref<engine::Object> _origin;
    engine::Ref<engine::RectTransform> _myRect;
    glm::vec2 _scaler{1.0f};
    glm::vec2 _resolution{720.0f, 1280.0f};
    bool _visible = false;
};

}  // namespace game
