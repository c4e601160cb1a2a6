#pragma once

#include "game/ui/SceneFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

// A floating income text with a coin burst that plays once and then removes
// its object. Nothing in the game spawns one; templates may.
class UIIncomeVfx : public engine::Component {
public:
    UIIncomeVfx& SetIncomeInfo(double amount);
    // Pops the text in over 30 % of the time, holds it, fades it; no coins
    // for a loss.
    UIIncomeVfx& StartAnimations(float animTime);

    bool IsPositive() const { return _positivaIncome; }
    bool IsAnimating() const { return _animation.IsRunning(); }

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Routine AnimationRoutine(float animTime);

    engine::Ref<UIParticleEmitter> _vfx;
    engine::Ref<engine::RectTransform> _incomeHolder;
    engine::Ref<engine::UILabel> _count;
    engine::Ref<engine::CanvasGroup> _group;
    engine::RoutineHandle _animation;
    bool _positivaIncome = false;
};

}  // namespace game
