/*
 * Turns rises of the dollar balance into a counter pulse and a floating text. The balance read at
 * enable is the baseline; OnCurrency compares each new balance with it and passes only positive
 * differences to ShowGain. ShowGain either adds the amount to the text still alive or builds a new
 * one, whose own tweens move, fade and finally destroy it. The merge state (_text, _shown,
 * _shownAt) carries over from one gain to the next.
 */
#include "game/ui/hud/UIPickupFeedback.h"

#include "game/camera/FollowCameraController.h"
#include "game/model/IUnit.h"
#include "game/model/StorageModel.h"
#include "game/model/UnitsModel.h"
#include "game/utils/TextFormatterExtensions.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/render/CameraComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Above the player's head, in world units.
constexpr float kAboveHead = 2.4f;
const glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1.0f};
const glm::vec4 kOutline{0.35f, 0.21f, 0.13f, 1.0f};
}  // namespace

void UIPickupFeedback::Inject(engine::Injector& injector) {
    injector.Into(_storageModel);
    injector.Into(_unitsModel);
}

void UIPickupFeedback::OnEnable() {
    if (!_storageModel) return;
    // Read before subscribing, so money already owned or earned while disabled is not announced as
    // a gain.
    _money = _storageModel->Count(eStorageItem::Dollars);
    _storageModel->OnCurrencyUpdated.Add<&UIPickupFeedback::OnCurrency>(this);
}

void UIPickupFeedback::OnDisable() {
    if (_storageModel) _storageModel->OnCurrencyUpdated.Remove<&UIPickupFeedback::OnCurrency>(this);
}

engine::UILabel* UIPickupFeedback::CurrentText() const {
    engine::Object* text = _text.Get();
    return text ? text->GetComponent<engine::UILabel>() : nullptr;
}

void UIPickupFeedback::OnCurrency(eStorageItem item) {
    if (item != eStorageItem::Dollars || !_storageModel) return;
    const double money = _storageModel->Count(item);
    const double gained = money - _money;
    // The baseline follows losses too: going from 100 to 60 shows nothing, and then 75 shows a
    // gain of 15.
    _money = money;
    if (gained > 0) ShowGain(gained);
}

void UIPickupFeedback::ShowGain(double amount) {
    engine::Object* counter = _counter.Get() ? _counter.Get() : &object();
    engine::Tweens::Kill(counter->transform(), true);
    engine::Tweens::PunchScale(counter->transform(), glm::vec3(0.18f, 0.18f, 0.0f), 0.25f, 4, 1.0f);

    const double now = engine::Time::unscaledTime();
    engine::Object* text = _text.Get();
    // Each merge restarts the 0.35 s window, so gains at 0, 0.3 and 0.6 s share one text. The rise
    // and fade are not restarted: the text still ends 0.9 s after it was made, and the next gain
    // builds a new one.
    if (text && now - _shownAt <= MergeTime) {
        _shown += amount;
        _shownAt = now;
        if (engine::UILabel* label = text->GetComponent<engine::UILabel>())
            label->SetText("+$" + exToIdleFormat(_shown, 1, 1));
        engine::Tweens::PunchScale(text->transform(), glm::vec3(0.2f, 0.2f, 0.0f), 0.2f, 4, 1.0f);
        return;
    }
    // Only where the player can be seen: without a camera or a player the
    // counter's pulse says it alone.
    IUnit* player = _unitsModel ? _unitsModel->GetUnitWithType(eUnit::Player) : nullptr;
    engine::CameraComponent* camera = FollowCameraController::CurrentCamera();
    auto* rect = object().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!player || !camera || !canvas) return;
    const glm::vec3 screen =
        camera->camera().WorldToScreenPoint(player->UnitPosition() + glm::vec3(0, kAboveHead, 0));
    // A point behind the camera has no usable place on the screen.
    if (screen.z <= 0) return;
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;

    engine::Object* made = world().CreateObject("PickupText", &canvas->transform());
    made->SetLayer(canvas->object().layer());
    auto* r = made->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = glm::vec2(0.0f);
    r->sizeDelta = {320.0f, 70.0f};
    // Pixels become canvas units: x 960 at scale 2 is 480. With both anchors at zero the position
    // counts from the canvas corner.
    r->anchoredPosition = glm::vec2(screen) / scale;
    auto* label = made->AddComponent<engine::UILabel>();
    label->fontSize = 48.0f;
    label->color = kGold;
    label->outlineColor = kOutline;
    label->outlineWidth = 3.0f;
    _shown = amount;
    _shownAt = now;
    label->SetText("+$" + exToIdleFormat(_shown, 1, 1));
    auto* group = made->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    _text = made->ref();

    TweenExtensions::DoAnchoredMove(*r, r->anchoredPosition - glm::vec2(0.0f, RiseBy), RiseTime)
        .SetUpdate(true);
    // Opaque for the first 0.45 s, then fading for 0.45 s, so fade and rise end together.
    TweenExtensions::DoSetAlpha(*group, 0.0f, RiseTime * 0.5f)
        .SetDelay(RiseTime * 0.5f)
        .SetUpdate(true)
        .OnComplete([ref = made->ref()] {
            // Holding a ref instead of the pointer covers a text that was destroyed before its
            // fade ended.
            if (engine::Object* o = ref.Get()) engine::Object::Destroy(o);
        });
}

void UIPickupFeedback::DescribeFields(engine::FieldSet& f) {
    f.Field("Counter", &UIPickupFeedback::_counter);
}

}  // namespace game
