/*
 * Turns the touches polled each frame into press, pinch and click events, and the back key into a
 * signal. Update fixes the order: the over-UI verdict is taken in the first frame of a touch
 * sequence, then the touch and pinch machines step, and the click is decided from the states they
 * have just reached. Both machines run through the same UpdateState, which raises their events.
 * The verdict and the broken-click flag outlive a single frame, so they carry what happened
 * earlier in the sequence to the frame in which the finger lifts.
 */
#include "game/input/InputService.h"

#include "game/core/Signals.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
// A group above the graphic that lets touches through hides it from raycasts.
bool BlockedByGroup(const engine::Object& obj) {
    for (const engine::Transform* t = &obj.transform(); t; t = t->parent()) {
        auto* group = t->object().GetComponent<engine::CanvasGroup>();
        if (group && group->enabled() && !group->blocksRaycasts) return true;
    }
    return false;
}

// Every graphic under the point that takes touches, not only the topmost.
void RaycastAll(engine::World& world, glm::vec2 point, std::vector<engine::Graphic*>& hits) {
    for (engine::Graphic* g : engine::UIRegistry::Of(world).graphics()) {
        if (!g->raycastTarget) continue;
        engine::RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        engine::UIRect rect;
        engine::UIMap map;
        // The rectangle is mapped to window pixels before the test, because the point is given in
        // them.
        if (!rt->Resolve(rect, map) || !map.Apply(rect).Contains(point)) continue;
        if (BlockedByGroup(g->object())) continue;
        hits.push_back(g);
    }
}
}  // namespace

void InputService::Inject(engine::Injector& injector) {
    injector.Into(BackButtonPressedSignal);
}

void InputService::Update() {
    CheckEscape();
    // The UI is tested only in the frame a sequence begins, so a finger that later slides onto or
    // off a button keeps its first verdict.
    if (CheckAnyTouch()) _lastTouchOverUI = CheckTouchOverUI(_lastScreenPosition);
    CheckTouch();
    CheckPinch();
    CheckClick();
    // Must stay after CheckClick: when the last finger of a pinch lifts, the touch machine can
    // reach Ended in this same frame, and clearing the flag earlier would let the pinch count as a
    // click.
    if (_clickBroken && engine::Input::touchCount() == 0) _clickBroken = false;
}

void InputService::CheckEscape() {
    bool pressed = engine::Input::GetKeyDown("Escape") || engine::Input::GetKeyDown("AC Back");
    if (pressed && BackButtonPressedSignal) BackButtonPressedSignal->Dispatch();
}

// True only in the frame the touch count leaves 0; a second finger joining starts no new sequence.
// Without touches the position is left alone, so CheckTouch can still record the last one seen as
// the release point.
bool InputService::CheckAnyTouch() {
    if (engine::Input::touchCount() == 0) {
        _lastAnyTouch = false;
        return false;
    }
    _lastScreenPosition = engine::Input::GetTouch(0).position;
    bool sequenceBegins = !_lastAnyTouch;
    _lastAnyTouch = true;
    return sequenceBegins;
}

void InputService::CheckTouch() {
    bool isTouch = engine::Input::touchCount() == 1;
    if (isTouch) _lastScreenPosition = engine::Input::GetTouch(0).position;
    // Over-UI only keeps a machine from starting; one already running goes on.
    if (_touchState == InputState::None) isTouch = isTouch && !_lastTouchOverUI;
    UpdateState(_touchState, isTouch, OnTouchStateUpdate, OnTouchMoveProgress);
    if (_touchState == InputState::Begin) {
        _lastScreenTouchPosition = _lastScreenPosition;
        _touckStart = static_cast<float>(engine::Time::unscaledTime());
    } else if (_touchState == InputState::Ended) {
        _lastScreenReleasePosition = _lastScreenPosition;
        _touckEnd = static_cast<float>(engine::Time::unscaledTime());
    }
}

void InputService::CheckPinch() {
    bool isPinch = engine::Input::touchCount() == 2;
    if (isPinch) {
        _pinchStartPositions = _pinchCurrentPositions;
        // Normalised here, once per fresh reading: normalising the kept
        // positions again in frames without a pinch would shrink them towards
        // 0 and fake a spread when a pinch starts again from Ended.
        glm::vec2 screen = engine::Input::screenSize();
        for (int i = 0; i < 2; ++i) {
            glm::vec2 p = engine::Input::GetTouch(i).position;
            _pinchCurrentPositions[i] = {screen.x > 0 ? p.x / screen.x : 0.0f,
                                         screen.y > 0 ? p.y / screen.y : 0.0f};
        }
        _clickBroken = true;
    }
    if (_pinchState == InputState::None) {
        isPinch = isPinch && !_lastTouchOverUI;
        // While idle, the start follows the current positions, so a pinch that begins from None
        // reads a delta of 0 and not the jump from an older pinch.
        _pinchStartPositions = _pinchCurrentPositions;
    }
    UpdateState(_pinchState, isPinch, OnPinchStateUpdate, OnPinchMoveProgress);
}

void InputService::CheckClick() {
    if (_clickBroken || _lastTouchOverUI) return;
    if (_touchState != InputState::Ended || _pinchState != InputState::None) return;
    if (OnTryClick.Count() == 0) return;
    OnTryClick.Raise(
        {_lastScreenTouchPosition, _lastScreenReleasePosition, _touckEnd - _touckStart});
}

bool InputService::CheckTouchOverUI(glm::vec2 point) {
    _raycastResults.clear();
    RaycastAll(world(), point, _raycastResults);
    for (engine::Graphic* hit : _raycastResults) {
        int layer = hit->object().layer();
        if (layer == UI_LAYER || layer == DEBUG_OVERLAY_LAYER) return true;
    }
    return false;
}

// The start positions are those of the previous pinch frame, not of the pinch's first: a distance
// going from 0.5 to 0.4 gives 0.1.
float InputService::GetPinchDelta() const {
    float start = glm::length(_pinchStartPositions[0] - _pinchStartPositions[1]);
    float current = glm::length(_pinchCurrentPositions[0] - _pinchCurrentPositions[1]);
    return start - current;
}

// Begin and Ended last one frame each; only None and Progress can hold. Input of down, down, down,
// up, up gives Begin, Progress, Progress, Ended, None, with moveProgress raised in both Progress
// frames. The state is stored before the event is raised, so handlers read the new one.
void InputService::UpdateState(InputState& state, bool input, engine::Event<>& stateUpdate,
                               engine::Event<>& moveProgress) {
    InputState next = state;
    switch (state) {
        case InputState::None:
            next = input ? InputState::Begin : InputState::None;
            break;
        case InputState::Begin:
            next = input ? InputState::Progress : InputState::Ended;
            break;
        case InputState::Progress:
            if (input) {
                moveProgress.Raise();
                return;
            }
            next = InputState::Ended;
            break;
        case InputState::Ended:
            next = input ? InputState::Begin : InputState::None;
            break;
    }
    if (next == state) return;
    state = next;
    stateUpdate.Raise();
    if (state == InputState::Progress) moveProgress.Raise();
}

}  // namespace game
