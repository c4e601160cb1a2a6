#include "game/input/SwipeJoysitck.h"

#include "game/input/RectTransformExtensions.h"

#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace game {

void SwipeJoysitck::Start() {
    if (auto* canvas = _canvas.Get()) targetResolution = canvas->referenceResolution;
    RefreshScale();
    SetVisible(true);
    if (auto* base = background.Get()) defaultPosition = base->anchoredPosition;
    joyRadius = BaseWidth() * 0.5f;
}

// Positions arrive in window pixels while the base lives in canvas units; the
// two are kept apart so that the rim and the pulled base match what is drawn
// on any screen size, not only at the reference resolution.
void SwipeJoysitck::RefreshScale() {
    if (auto* base = background.Get()) screenScale = exPixelsPerUnit(*base);
    // The area the base may be pulled in is the window as the canvas sees it,
    // so a landscape window keeps the stick inside it, not inside a portrait
    // reference.
    if (auto* canvas = _canvas.Get(); canvas && canvas->ScaleFactor() > 0.0f)
        targetResolution = engine::Input::screenSize() / canvas->ScaleFactor();
}

void SwipeJoysitck::OnPointerDown(const engine::PointerEvent& e) {
    PointerPressed();
    RefreshScale();
    lastClick = static_cast<float>(engine::Time::time());
    lastPos = e.position;
    if (auto* base = background.Get())
        base->anchoredPosition = exAnchoredPositionAt(*base, e.position);
    SetHandleAnchored(glm::vec2(0.0f));
    joystickCenter = ToStick(e.position);
}

void SwipeJoysitck::OnDrag(const engine::PointerEvent& e) {
    glm::vec2 delta = ToStick(e.position) - joystickCenter;
    float len = glm::length(delta);
    float over = len - joyRadius;
    float halfWidth = BaseWidth() * 0.5f;
    if (over <= 0.0f) {
        inputVector = halfWidth > 0.0f ? delta / halfWidth : glm::vec2(0.0f);
    } else {
        glm::vec2 dir = len > 0.00001f ? delta / len : glm::vec2(0.0f);
        inputVector = dir;
        // Pull the base by the overshoot, so the finger stays on its rim and
        // the next small move still reads full length. (Pulling a whole radius
        // would leave the finger near the centre and the walk at a crawl.)
        // Never out of the reference area: x centred on the anchor, y up from
        // the bottom.
        glm::vec2 move = over * dir;
        glm::vec2 a = background ? AnchoredToStick(background->anchoredPosition) : glm::vec2(0.0f);
        glm::vec2 n = a + move;
        float halfX = 0.5f * targetResolution.x;
        if (n.x + joyRadius > halfX) move.x -= n.x + joyRadius - halfX;
        if (n.x - joyRadius < -halfX) move.x -= n.x - joyRadius + halfX;
        if (n.y + joyRadius > targetResolution.y) move.y -= n.y + joyRadius - targetResolution.y;
        if (n.y - joyRadius < 0.0f) move.y -= n.y - joyRadius;
        SetBackgroundAnchored(StickToAnchored(a + move));
        joystickCenter += move;
    }
    ClampJoystick();
    PlaceHandleFromInput();
}

void SwipeJoysitck::OnPointerUp(const engine::PointerEvent& e) {
    PointerReleased();
    float dt = static_cast<float>(engine::Time::time()) - lastClick;
    glm::vec2 pixels = e.position - lastPos;
    glm::vec2 d(pixels.x / screenScale.x, -pixels.y / screenScale.y);
    float dist = glm::length(d);
    inputVector = glm::vec2(0.0f);
    if (dt < dashMaxTimeDelta && dist > dashMinDistDelta) {
        fastInputVector = dist > 0.00001f ? d / dist : glm::vec2(0.0f);
    }
    SetBackgroundAnchored(defaultPosition);
    SetHandleAnchored(glm::vec2(0.0f));
    if (dt < tapDelay && dist < tapDelta) _tap = true;
}

void SwipeJoysitck::DescribeFields(engine::FieldSet& f) {
    BaseJoystick::DescribeFields(f);
    f.Field("DashMaxTimeDelta", &SwipeJoysitck::dashMaxTimeDelta)
        .Field("DashMinDistDelta", &SwipeJoysitck::dashMinDistDelta)
        .Field("TapDelay", &SwipeJoysitck::tapDelay)
        .Field("TapDelta", &SwipeJoysitck::tapDelta);
}

}  // namespace game
