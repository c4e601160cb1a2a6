/*
 * Moves the hint's hand and fades its group in, both computed from the unscaled time since Start.
 * No frame builds on the one before, so uneven frame times cause no drift.
 */
#include "game/tutorial/UITutorialMoveHint.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

glm::vec2 UITutorialMoveHint::HandOffset(double seconds) const {
    // A period of zero or less rests the hand at the centre and avoids dividing by zero.
    if (Period <= 0.0f) return glm::vec2(0.0f);
    const double phase = glm::two_pi<double>() * seconds / Period;
    // y swings twice per x swing, which draws the eight. With the defaults, 0.3 s gives a phase of
    // pi/4 and an offset of about (85, 60), and 0.6 s gives (120, 0).
    return {Radius.x * static_cast<float>(std::sin(phase)),
            Radius.y * static_cast<float>(std::sin(2.0 * phase))};
}

void UITutorialMoveHint::Start() {
    _startTime = engine::Time::unscaledTime();
    // Applies the starting position and alpha at once instead of leaving the authored ones until
    // the next update.
    Update();
}

void UITutorialMoveHint::Update() {
    const double seconds = engine::Time::unscaledTime() - _startTime;
    if (engine::Object* hand = _hand.Get()) {
        const glm::vec2 offset = HandOffset(seconds);
        hand->transform().SetLocalPosition({offset.x, offset.y, 0.0f});
    }
    if (engine::CanvasGroup* group = _group.Get()) {
        group->alpha =
            FadeTime > 0.0f ? glm::clamp(static_cast<float>(seconds) / FadeTime, 0.0f, 1.0f) : 1.0f;
    }
}

void UITutorialMoveHint::DescribeFields(engine::FieldSet& f) {
    f.Field("Hand", &UITutorialMoveHint::_hand)
        .Field("Group", &UITutorialMoveHint::_group)
        .Field("Radius", &UITutorialMoveHint::Radius)
        .Field("Period", &UITutorialMoveHint::Period)
        .Field("FadeTime", &UITutorialMoveHint::FadeTime);
}

}  // namespace game
