#pragma once

#include "game/core/Enums.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// The need icon that pops over the player when a need runs low: a bubble
// with the need's picture and bobbing arrows. The mood feedback places it,
// calls Init and plays Animate. `_holder` is the world canvas that moves (its
// local position is in the units of the emoji's root, so world units), and
// `_group` fades it.
class UIParamEmoji : public engine::Component {
public:
    void Init(ePlayerParam param);
    // Rises 0.05 units over 75 % of `time`, then fades, shrinks and rises to
    // 1 unit above its start over the rest.
    engine::Routine Animate(float time);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ArrowAnim();

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Object> _holder;
    engine::Ref<engine::Object> _paramImage;
    engine::Ref<engine::RectTransform> _arrows;
    engine::Ref<engine::Object> _happiness;
    engine::Ref<engine::Object> _hunger;
    float _defaultArrowHeight = 0;
};

}  // namespace game
