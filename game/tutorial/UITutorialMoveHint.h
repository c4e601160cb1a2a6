#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace game {

// The movement hint's motion: the hand glides along a figure eight (as a
// thumb on the joystick would) and the hint fades in. Runs on unscaled time,
// so it moves while the game's time scale is 0.
class UITutorialMoveHint : public engine::Component {
public:
    glm::vec2 Radius{120.0f, 60.0f};  // half the eight's width and height, canvas units
    float Period = 2.4f;              // seconds per full eight
    float FadeTime = 0.3f;

    // Where the hand stands `seconds` after the hint appeared.
    glm::vec2 HandOffset(double seconds) const;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Object> _hand;
    engine::Ref<engine::CanvasGroup> _group;
    double _startTime = 0;
};

}  // namespace game
