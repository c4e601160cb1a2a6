#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/input/ClickInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace game {

// Reads the touch screen once per frame and keeps two small state machines,
// one for a single finger and one for a two-finger pinch, raises a click when
// a clean one-finger touch ends, and dispatches BackButtonPressedSignal when
// the back key ("Escape", or the device's "AC Back") goes down. A touch
// sequence that begins over UI on layer 5 (UI) or 31 (debug overlay) is kept
// from both machines until every finger has lifted. Positions are window
// pixels with the origin at the top left; times are unscaled seconds.
class InputService : public engine::Component {
public:
    static constexpr int UI_LAYER = 5;
    static constexpr int DEBUG_OVERLAY_LAYER = 31;

    // Raised after every change of the touch state.
    engine::Event<> OnTouchStateUpdate;
    // Raised in every frame the touch is in Progress, the first included.
    engine::Event<> OnTouchMoveProgress;
    engine::Event<> OnPinchStateUpdate;
    engine::Event<> OnPinchMoveProgress;
    // Raised once in the Ended frame of a clean one-finger touch.
    engine::Event<ClickInfo> OnTryClick;

    // Injected; unset, the back key does nothing.
    std::shared_ptr<game::BackButtonPressedSignal> BackButtonPressedSignal;

    InputState TouchState() const { return _touchState; }
    InputState PinchState() const { return _pinchState; }
    glm::vec2 LastScreenPosition() const { return _lastScreenPosition; }
    glm::vec2 LastScreenTouchPosition() const { return _lastScreenTouchPosition; }
    glm::vec2 LastScreenReleasePosition() const { return _lastScreenReleasePosition; }
    // The change of finger distance since the previous pinch frame, in
    // screen fractions: positive when the fingers close, 0 in the first frame.
    float PinchDelta() const { return GetPinchDelta(); }

    void Inject(engine::Injector& injector) override;

protected:
    void Update() override;

private:
    void CheckEscape();
    bool CheckAnyTouch();
    void CheckTouch();
    void CheckPinch();
    void CheckClick();
    bool CheckTouchOverUI(glm::vec2 point);
    float GetPinchDelta() const;
    static void UpdateState(InputState& state, bool input, engine::Event<>& stateUpdate,
                            engine::Event<>& moveProgress);

    InputState _touchState = InputState::None;
    glm::vec2 _lastScreenPosition{0.0f};
    glm::vec2 _lastScreenTouchPosition{0.0f};
    glm::vec2 _lastScreenReleasePosition{0.0f};
    float _touckStart = 0.0f;
    float _touckEnd = 0.0f;
    InputState _pinchState = InputState::None;
    std::array<glm::vec2, 2> _pinchStartPositions{};
    std::array<glm::vec2, 2> _pinchCurrentPositions{};
    std::vector<engine::Graphic*> _raycastResults;
    bool _lastTouchOverUI = false;
    bool _lastAnyTouch = false;
    bool _clickBroken = false;
};

}  // namespace game
