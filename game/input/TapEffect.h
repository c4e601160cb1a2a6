#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace game {

// A short ring where the screen was tapped: it grows from `StartScale` to
// `EndScale` and fades out over `Duration` seconds of game time, then waits
// for its self-destruct delay (set by whoever spawns it) and removes its
// object.
class TapEffect : public engine::Component {
public:
    float Duration = 0.35f;
    float StartScale = 0.4f;
    float EndScale = 1.3f;

    // Destroys the object after `seconds` of game time from now.
    void SetDestroyDelay(float seconds);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine DestroyAfter(float seconds);
    void Apply(float progress);

    // Every graphic of the effect with its authored opacity, faded from there.
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> _graphics;
    float _age = 0.0f;
    engine::RoutineHandle _destroy;
};

}  // namespace game
