#pragma once

#include "game/core/CoreFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/tween/Tweens.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>

namespace game {

// A component whose colour can be tweened: a public `color` (UI graphics,
// mesh renderers, shape renderers); SetColor is used to write it when present.
template <class T>
concept ColoredComponent = std::derived_from<T, engine::Component> && requires(T& t) {
    { t.color } -> std::convertible_to<glm::vec4>;
};

// The game's recurring moves, each one tween on the engine's tweener (game
// time unless the caller sets unscaled on the returned handle). Helpers that
// return the tween leave the ease to the caller: it runs with the default ease.
// "Attached" means stopping the target's tweens (Tweens::Kill(target)) stops
// it; every other helper only ends with the object it writes to.
class TweenExtensions {
public:
    using Callback = std::function<void()>;

    // Activates the object and grows it from 0 to 1 (in-sine), then punches
    // its scale by (0.1, 0.2, 0.1) over half the duration and, at the start of
    // that punch, calls onComplete. A new show or hide of the same object
    // stops a running one (its callback is not called), so the newest wins.
    static void DoShowFancy(engine::Object& obj, float duration, Callback onComplete = {});
    static void DoShowFancy(engine::Transform& transform, float duration, Callback onComplete = {});
    // Shrinks to 0 (in-sine), then deactivates the object, resets its scale to
    // 1 and calls onComplete.
    static void DoHideFancy(engine::Object& obj, float duration, Callback onComplete = {});
    static void DoHideFancy(engine::Transform& transform, float duration, Callback onComplete = {});
    // Shrinks to 0 (in-quad), then destroys the object.
    static void DoScaleDestroy(engine::Transform& transform, float duration);

    // The component's colour; attached to the component.
    template <ColoredComponent Shape>
    static engine::TweenHandle DoSetColor(Shape& shape, const glm::vec4& endColor, float duration) {
        Shape* s = &shape;
        return engine::Tweens::Vec4([s] { return glm::vec4(s->color); },
                                    [s](const glm::vec4& v) { WriteColor(*s, v); }, endColor,
                                    duration)
            .SetTarget(shape);
    }
    // A colour property of a material, from `start` (written at once) to
    // `end`; attached to the material. The renderer form tweens the renderer's
    // own material and ends with the renderer.
    static engine::TweenHandle DoSetColor(const std::shared_ptr<engine::Material>& material,
                                          int32_t propertyId, const glm::vec4& start,
                                          const glm::vec4& end, float duration);
    static engine::TweenHandle DoSetColor(engine::MeshRenderer& renderer, int32_t propertyId,
                                          const glm::vec4& start, const glm::vec4& end,
                                          float duration);
    // A float property of a material, likewise.
    static engine::TweenHandle DoSetFloat(const std::shared_ptr<engine::Material>& material,
                                          int32_t propertyId, float start, float end,
                                          float duration);
    static engine::TweenHandle DoSetFloat(engine::MeshRenderer& renderer, int32_t propertyId,
                                          float start, float end, float duration);

    // A UI group's opacity.
    static engine::TweenHandle DoSetAlpha(engine::CanvasGroup& group, float alpha, float duration);
    // The alpha of a component's colour, keeping red, green and blue.
    template <ColoredComponent Sprite>
    static engine::TweenHandle DoSetAlpha(Sprite& sprite, float alpha, float duration) {
        Sprite* s = &sprite;
        return engine::Tweens::Float([s] { return glm::vec4(s->color).w; },
                                     [s](float a) {
                                         glm::vec4 c = s->color;
                                         c.w = a;
                                         WriteColor(*s, c);
                                     },
                                     alpha, duration)
            .SetGuard(sprite);
    }
    // The weight of one animation layer.
    static engine::TweenHandle DoWeightPower(engine::Animator& animator, float weight,
                                             float duration, int layer);
    // The bar's Progress, which clamps every step to 0..1 and marks the mesh.
    static engine::TweenHandle DoSetProgress(UIProgressBar& bar, float progress, float duration);
    // The anchored position (rounded to whole units each step when snapping);
    // attached to the rectangle.
    static engine::TweenHandle DoAnchoredMove(engine::RectTransform& rect, const glm::vec2& end,
                                              float duration, bool snapping = false);
    // The world position along the quadratic Bezier curve from where the
    // object stands now, through `middle`, to `end`; attached to the transform.
    static engine::TweenHandle DoBezierMove(engine::Transform& transform, const glm::vec3& middle,
                                            const glm::vec3& end, float duration);

private:
    template <class T>
    static void WriteColor(T& target, const glm::vec4& value) {
        if constexpr (requires { target.SetColor(value); }) {
            target.SetColor(value);
        } else {
            target.color = value;
        }
    }
};

}  // namespace game
