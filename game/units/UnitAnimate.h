#pragma once

#include "game/core/Enums.h"
#include "game/units/UnitModules.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Sets a unit's animator parameters (AnimationParameters). Without an
// animator every call only records the state and speed.
//
// File fields: "Animator" ("#id"; else the first Animator at or below the
// unit), "TopLayerWeight" (the weight layer 1 starts with at every start-up,
// for units whose upper-body layer is always on, such as the courier's cargo
// pose; -1 leaves the animator's own).
class UnitAnimate : public engine::Component {
public:
    void Init(const UnitModules& modules);

    // Idle, playback speed 1.
    void AMReest();
    void AMSetState(eAnimState state);
    void AMSetWalkSpeed(float speed);
    void AMSetCargo(bool on);
    void AMSetSign(bool on);
    void AMSetSpeaker(bool on);
    // Tweens the weight of layer 1 (the upper-body poses) to `weight` over 0.3 s.
    void AMSetTopLayer(float weight);
    void AMSetRandomClipSpot() {}

    eAnimState CurrentState() const { return _currentState; }
    float CurrentSpeed() const { return _currentSpeed; }
    engine::Animator* Animator() const { return _animator.Get(); }

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;

private:
    void SetBool(int32_t id, bool on);

    engine::Ref<engine::Animator> _animator;
    float _topLayerWeight = -1.0f;
    eAnimState _currentState = eAnimState::Idle;
    float _currentSpeed = 0.0f;
    UnitModules _unitModules;
    engine::TweenHandle _topLayerTween;
};

}  // namespace game
