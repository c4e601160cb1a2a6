/*
 * Keeps a canvas pointer aimed at a scene object. Init records both ends, the canvas size and the
 * pixel-to-canvas scale; LateUpdate then passes the current camera to Track, which places, turns
 * and hides the pointer. A live _myRect is the switch for all this: Conceal and Destroy clear it,
 * and from then on LateUpdate and Track return early. Three scales are tweened apart from each
 * other: the pointer's own, the holder's and the hider's.
 */
#include "game/ui/world/UIWorldNotification.h"

#include "game/camera/FollowCameraController.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/CameraComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float SHOW_TIME = 0.25f;
constexpr float EPSILON = 0.00001f;
const glm::vec3 RAISE{0.0f, 1.0f, 0.0f};
}  // namespace

void UIWorldNotification::Init(eNotificationType type, engine::Ref<engine::Object> origin,
                               engine::Ref<engine::Object> target) {
    // _scaler turns screen pixels into canvas units: a 720 x 1280 canvas on a 1440 x 2560 screen
    // gives 0.5, so pixel 1000 becomes 500. Without a canvas both values stay as they were, and a
    // screen size of zero is kept out of the division.
    if (engine::Canvas* canvas = object().GetComponentInParent<engine::Canvas>()) {
        engine::UIRect rect;
        engine::UIMap map;
        if (canvas->Root(rect, map)) {
            const glm::vec2 screen = engine::Input::screenSize();
            _resolution = rect.size;
            if (screen.x > 0 && screen.y > 0) _scaler = rect.size / screen;
        }
    }
    _type = type;
    _origin = std::move(origin);
    _target = std::move(target);
    _visible = true;
    _myRect =
        engine::Ref<engine::RectTransform>::From(object().GetComponent<engine::RectTransform>());
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, SHOW_TIME);
    // Happiness is the fallback for a type that is neither of the two tested.
    engine::Object* shown = type == eNotificationType::SleepingUnit ? _sleepIcon.Get()
                            : type == eNotificationType::Hunger     ? _hungerIcon.Get()
                                                                    : _happinessIcon.Get();
    // An unbound icon is skipped. If the chosen one is unbound, the others are still switched off.
    for (engine::Object* icon : {_sleepIcon.Get(), _hungerIcon.Get(), _happinessIcon.Get()}) {
        if (icon) icon->SetActive(icon == shown);
    }
}

void UIWorldNotification::SetVisibility(bool visible) {
    engine::Object* holder = _holder.Get();
    if (!holder) return;
    engine::Tweens::Kill(holder->transform(), true);
    engine::Tweens::Scale(holder->transform(), visible ? 1.0f : 0.0f, SHOW_TIME);
}

void UIWorldNotification::Destroy() {
    // Cleared before the shrinking starts, so that IsTracking turns false at once and no late
    // update moves the pointer meanwhile.
    _myRect.Reset();
    engine::Tweens::Kill(transform(), false);
    TweenExtensions::DoScaleDestroy(transform(), SHOW_TIME);
}

void UIWorldNotification::LateUpdate() {
    if (!_myRect) return;
    engine::CameraComponent* camera = FollowCameraController::CurrentCamera();
    if (!camera) return;
    Track(camera->camera());
}

void UIWorldNotification::Conceal() {
    _myRect.Reset();
    // The show tween may still be running and would write over the zero scale, so it is killed
    // first.
    engine::Tweens::Kill(transform(), false);
    transform().SetLocalScale(glm::vec3(0.0f));
}

void UIWorldNotification::Track(const engine::Camera& camera) {
    engine::RectTransform* rect = _myRect.Get();
    engine::Object* origin = _origin.Get();
    engine::Object* target = _target.Get();
    if (!rect) return;
    // The map scene unloads before the model removes its pointers.
    if (!origin || !target) {
        Conceal();
        return;
    }
    // Both ends are lifted by the same amount, so the distance between them is not changed.
    const glm::vec3 o = origin->transform().position() + RAISE;
    const glm::vec3 t = target->transform().position() + RAISE;
    const float dist = glm::distance(o, t);
    // Ends that nearly coincide get a zero direction instead of a division by almost zero.
    const glm::vec3 dir = dist > EPSILON ? (t - o) / dist : glm::vec3(0.0f);
    const glm::vec2 s1(camera.WorldToScreenPoint(o));
    // The pointer aims one unit short of the target: with the origin at x = 0 and the target at x
    // = 10, the projected point is x = 9.
    const glm::vec2 s2(camera.WorldToScreenPoint(t - dir));

    glm::vec2 screenDir = s2 - s1;
    const float length = glm::length(screenDir);
    screenDir = length > EPSILON ? screenDir / length : glm::vec2(0.0f);
    // Screen pixels run down; the arrow's angle is reckoned with y up.
    const float angle = std::atan2(-screenDir.y, screenDir.x);

    // On a 720 wide canvas with a margin of 70, x stays within 70 to 650, so a point at 900 lands
    // on 650. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    const glm::vec2 margin = _offScreenOffset;
    const glm::vec2 point = s2 * _scaler;
    rect->anchoredPosition = {
        std::clamp(point.x, margin.x, std::max(margin.x, _resolution.x - margin.x)),
        std::clamp(point.y, margin.y, std::max(margin.y, _resolution.y - margin.y))};
    if (engine::Object* background = _background.Get()) {
        // A target straight up the screen gives an angle of 90 and so a rotation of 0: the
        // unturned background stands for "up".
        background->transform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(angle) - 90.0f});
    }

    engine::Object* hider = _hider.Get();
    if (!hider) return;
    // _visible remembers the side of the limit last seen, so a tween starts only on a crossing and
    // not every frame. The distance is measured in world units, and exactly _hideDist counts as
    // far.
    if (_visible && dist < _hideDist) {
        _visible = false;
        engine::Tweens::Kill(hider->transform(), false);
        engine::Tweens::Scale(hider->transform(), 0.0f, SHOW_TIME);
    } else if (!_visible && dist >= _hideDist) {
        _visible = true;
        engine::Tweens::Kill(hider->transform(), false);
        engine::Tweens::Scale(hider->transform(), 1.0f, SHOW_TIME);
    }
}

void UIWorldNotification::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UIWorldNotification::_holder)
        .Field("Hider", &UIWorldNotification::_hider)
        .Field("HideDist", &UIWorldNotification::_hideDist)
        .Field("Background", &UIWorldNotification::_background)
        .Field("Icon", &UIWorldNotification::_icon)
        .Field("OffScreenOffset", &UIWorldNotification::_offScreenOffset)
        .Field("SleepIcon", &UIWorldNotification::_sleepIcon)
        .Field("HappinessIcon", &UIWorldNotification::_happinessIcon)
        .Field("HungerIcon", &UIWorldNotification::_hungerIcon);
}

}  // namespace game
