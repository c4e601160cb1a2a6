/*
 * Animates a tap mark by its age and destroys its object through a separate routine. Start records
 * each graphic's opacity before Apply first changes it; Update then recomputes scale and opacity
 * from those values, so nothing accumulates.
 */
#include "game/input/TapEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace game {

void TapEffect::SetDestroyDelay(float seconds) {
    // A new delay replaces the running countdown, so the latest call wins.
    StopRoutine(_destroy);
    _destroy = StartRoutine(DestroyAfter(seconds));
}

engine::Routine TapEffect::DestroyAfter(float seconds) {
    co_await engine::Seconds{seconds};
    engine::Object::Destroy(&object());
}

// Small from the first drawn frame, even when spawned after this frame's starts.
void TapEffect::Awake() {
    transform().SetLocalScale(glm::vec3(StartScale));
}

void TapEffect::Start() {
    for (engine::Graphic* g : object().GetComponentsInChildren<engine::Graphic>()) {
        _graphics.emplace_back(engine::Ref<engine::Graphic>::From(g), g->color.w);
    }
    Apply(0.0f);
}

void TapEffect::Update() {
    _age += engine::Time::deltaTime();
    // A zero duration jumps to the end state and avoids the division.
    Apply(Duration > 0.0f ? std::clamp(_age / Duration, 0.0f, 1.0f) : 1.0f);
}

void TapEffect::Apply(float progress) {
    // Ease-out, fast at first: progress 0.5 gives 0.75, so with the default scales the size is
    // 1.075 and a quarter of the opacity is left.
    float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    transform().SetLocalScale(glm::vec3(StartScale + (EndScale - StartScale) * eased));
    for (auto& [ref, alpha] : _graphics) {
        if (engine::Graphic* g = ref.Get()) g->color.w = alpha * (1.0f - eased);
    }
}

void TapEffect::DescribeFields(engine::FieldSet& f) {
    f.Field("Duration", &TapEffect::Duration)
        .Field("StartScale", &TapEffect::StartScale)
        .Field("EndScale", &TapEffect::EndScale);
}

}  // namespace game
