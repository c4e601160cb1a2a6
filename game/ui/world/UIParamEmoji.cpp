/*
 * Shows one need's icon with bobbing arrows and plays its rise and fade. Awake and OnEnable drive
 * the arrows, while the caller runs Init and then Animate. Animate leaves the holder moved and
 * scaled to zero and the group transparent, so Init is needed again before each replay.
 */
#include "game/ui/world/UIParamEmoji.h"

#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float ARROW_TIME = 0.3f;
}

// The resting height is taken here, before OnEnable starts the bobbing that changes it.
void UIParamEmoji::Awake() {
    if (engine::RectTransform* arrows = _arrows.Get())
        _defaultArrowHeight = arrows->anchoredPosition.y;
}

void UIParamEmoji::OnEnable() {
    if (_arrows) StartRoutine(ArrowAnim());
}

// Bobs for as long as the emoji is enabled; disabling stops the routine.
engine::Routine UIParamEmoji::ArrowAnim() {
    while (true) {
        // The pointer is fetched again after each wait, because the arrows may be destroyed while
        // a tween runs.
        engine::RectTransform* arrows = _arrows.Get();
        if (!arrows) co_return;
        // One bob goes to height 0 and back to the resting height, 0.3 seconds each way. It slows
        // down towards 0 and speeds up away from it.
        co_await TweenExtensions::DoAnchoredMove(*arrows, {arrows->anchoredPosition.x, 0.0f},
                                                 ARROW_TIME)
            .SetEase(engine::Ease::OutCubic);
        arrows = _arrows.Get();
        if (!arrows) co_return;
        co_await TweenExtensions::DoAnchoredMove(
            *arrows, {arrows->anchoredPosition.x, _defaultArrowHeight}, ARROW_TIME)
            .SetEase(engine::Ease::InCubic);
    }
}

void UIParamEmoji::Init(ePlayerParam param) {
    // A matching need whose icon is not assigned also gives null, so the icons then stay as they
    // were.
    engine::Object* shown = param == ePlayerParam::Hunger      ? _hunger.Get()
                            : param == ePlayerParam::Happiness ? _happiness.Get()
                                                               : nullptr;
    // Any other need leaves the icon as it was.
    if (shown) {
        for (engine::Object* icon : {_hunger.Get(), _happiness.Get()}) {
            if (icon) icon->SetActive(icon == shown);
        }
    }
    if (engine::Object* holder = _holder.Get()) {
        // The holder is a canvas root, placed by its transform: back to the start.
        holder->transform().SetLocalPosition(glm::vec3(0.0f));
        holder->transform().SetLocalScale(glm::vec3(1.0f));
        if (auto* rect = holder->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = glm::vec2(0.0f);
    }
    if (engine::CanvasGroup* group = _group.Get()) group->alpha = 1.0f;
}

engine::Routine UIParamEmoji::Animate(float time) {
    engine::Object* holder = _holder.Get();
    engine::CanvasGroup* group = _group.Get();
    if (!holder || !group) co_return;
    const glm::vec3 origin = group->transform().localPosition();
    // With a `time` of 2, this slow rise takes 1.5 seconds and the part after it 0.5.
    co_await engine::Tweens::LocalMove(holder->transform(), origin + glm::vec3(0.0f, 0.05f, 0.0f),
                                       0.75f * time);
    const float rest = 0.25f * time;
    // The raw pointers from before the wait are used below only if both references still hold.
    if (!_group || !_holder) co_return;
    // Fade and shrink run unawaited beside the last move and share its length, so all three end
    // together.
    TweenExtensions::DoSetAlpha(*group, 0.0f, rest);
    engine::Tweens::Scale(holder->transform(), 0.0f, rest);
    co_await engine::Tweens::LocalMove(holder->transform(), origin + glm::vec3(0.0f, 1.0f, 0.0f),
                                       rest);
}

void UIParamEmoji::DescribeFields(engine::FieldSet& f) {
    f.Field("Group", &UIParamEmoji::_group)
        .Field("Holder", &UIParamEmoji::_holder)
        .Field("ParamImage", &UIParamEmoji::_paramImage)
        .Field("Arrows", &UIParamEmoji::_arrows)
        .Field("Happiness", &UIParamEmoji::_happiness)
        .Field("Hunger", &UIParamEmoji::_hunger);
}

}  // namespace game
