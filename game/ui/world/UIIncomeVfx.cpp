/*
 * Shows an amount as text that pops in, holds and fades, then destroys its own object.
 * SetIncomeInfo goes before StartAnimations, because the sign it stores decides whether the coins
 * are kept.
 */
#include "game/ui/world/UIIncomeVfx.h"

#include "game/ui/world/UIParticleEmitter.h"
#include "game/utils/TextFormatterExtensions.h"
#include "game/utils/TweenHelpers.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Three units up; canvas y runs down.
const glm::vec2 RISE{0.0f, -3.0f};
}  // namespace

UIIncomeVfx& UIIncomeVfx::SetIncomeInfo(double amount) {
    // Zero counts as not positive, so it gets no coins either.
    _positivaIncome = amount > 0;
    if (engine::UILabel* count = _count.Get()) count->SetText(exToIdleFormat(amount, 1, 1));
    return *this;
}

UIIncomeVfx& UIIncomeVfx::StartAnimations(float animTime) {
    if (engine::RectTransform* holder = _incomeHolder.Get())
        holder->transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::CanvasGroup* group = _group.Get()) group->alpha = 0.0f;
    // A restart must stop the earlier routine, which would otherwise destroy the object in the
    // middle of the new run.
    StopRoutine(_animation);
    _animation = StartRoutine(AnimationRoutine(animTime));
    if (!_positivaIncome) {
        if (UIParticleEmitter* vfx = _vfx.Get()) vfx->StopAndClear(true);
    }
    return *this;
}

engine::Routine UIIncomeVfx::AnimationRoutine(float animTime) {
    // The three parts add up to `animTime`: for 2 seconds, 0.6 to appear, 1.05 to hold and 0.35 to
    // hide.
    const float appear = 0.3f * animTime;
    const float hold = 0.75f * (animTime - appear);
    const float hide = animTime - appear - hold;
    engine::RectTransform* holder = _incomeHolder.Get();
    engine::CanvasGroup* group = _group.Get();
    if (holder) {
        // The move and the fade are not awaited; they run beside the scale, which takes equally
        // long.
        TweenExtensions::DoAnchoredMove(*holder, RISE, appear);
        if (group) TweenExtensions::DoSetAlpha(*group, 1.0f, appear);
        co_await engine::Tweens::Scale(holder->transform(), 1.0f, appear);
    }
    co_await engine::Seconds(hold);
    // The group is read afresh, as it may have been destroyed during the waits.
    if (_group) co_await TweenExtensions::DoSetAlpha(*_group.Get(), 0.0f, hide);
    _animation.Reset();
    engine::Object::Destroy(&object());
}

void UIIncomeVfx::DescribeFields(engine::FieldSet& f) {
    f.Field("Vfx", &UIIncomeVfx::_vfx)
        .Field("IncomeHolder", &UIIncomeVfx::_incomeHolder)
        .Field("Count", &UIIncomeVfx::_count)
        .Field("Group", &UIIncomeVfx::_group);
}

}  // namespace game
