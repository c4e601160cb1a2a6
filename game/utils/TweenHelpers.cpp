/*
 * Starts tweens for scales, material properties, opacity, layer weights, progress bars and
 * positions. Outside the scale effects, each one hands the engine a getter, a setter, an end value
 * and a duration, and returns the handle to the caller. The lambdas reach the animated object
 * through raw pointers, so these tweens are also given a target or guard tied to that object. Show
 * and hide share one key per transform, and each kills what runs under it before starting.
 * Material and flight tweens keep their progress in a shared block that both lambdas own.
 */
#include "game/utils/TweenHelpers.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/UIProgressBar.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The show and hide tweens of an object are attached under the address of its
// transform, a key of their own: stopping the object's tweens (transforms
// stand for their object) does not reach them, but a new show or hide can.
engine::TweenTarget FancyKey(const engine::Transform& transform) {
    // The cast to void drops the type, so the target is built from the bare address and not from
    // the transform as an object.
    return engine::TweenTarget(static_cast<const void*>(&transform));
}

// What a material tween last wrote; the getter reads it back, so the tween
// always continues from its own last value.
struct MaterialProperty {
    // Not owned: whoever starts the tween must also set a target that follows the life of the
    // material or its renderer.
    engine::Material* Material = nullptr;
    int32_t Id = 0;
    // Colours use all four components, floats only x.
    glm::vec4 Last{0.0f};
};

engine::TweenHandle ColorTween(const std::shared_ptr<MaterialProperty>& p, const glm::vec4& start,
                               const glm::vec4& end, float duration) {
    // Start is stored and written before the tween is created. The material shows it at once, and
    // the getter returns it from its first call instead of the zero that Last begins with.
    p->Last = start;
    p->Material->SetColor(p->Id, start);
    return engine::Tweens::Vec4([p] { return p->Last; },
                                [p](const glm::vec4& v) {
                                    p->Last = v;
                                    p->Material->SetColor(p->Id, v);
                                },
                                end, duration);
}

engine::TweenHandle FloatTween(const std::shared_ptr<MaterialProperty>& p, float start, float end,
                               float duration) {
    // As in ColorTween, the start value has to be in place before the getter can be called.
    p->Last.x = start;
    p->Material->SetFloat(p->Id, start);
    return engine::Tweens::Float([p] { return p->Last.x; },
                                 [p](float v) {
                                     p->Last.x = v;
                                     p->Material->SetFloat(p->Id, v);
                                 },
                                 end, duration);
}

// The renderer's own material, keyed by the material and ending with the renderer.
engine::TweenTarget RendererMaterialTarget(engine::MeshRenderer& renderer,
                                           engine::Material& material) {
    engine::TweenTarget target;
    target.key = &material;
    target.guard = renderer.weak_from_this();
    // An expired weak pointer tests the same as one that was never set, so the flag records that a
    // guard was given.
    target.guarded = true;
    return target;
}

}  // namespace

void TweenExtensions::DoShowFancy(engine::Object& obj, float duration, Callback onComplete) {
    DoShowFancy(obj.transform(), duration, std::move(onComplete));
}

void TweenExtensions::DoShowFancy(engine::Transform& transform, float duration,
                                  Callback onComplete) {
    // A show or hide still under way would keep writing the same scale, and a hide would
    // deactivate the object when it finished, so it is ended first.
    engine::Tweens::Kill(FancyKey(transform));
    // The object is activated at full size and only then shrunk to zero, so whatever runs during
    // activation reads a scale of 1. The tween then grows it from 0.
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.object().SetActive(true);
    transform.SetLocalScale(glm::vec3(0.0f));
    engine::Transform* t = &transform;
    // The tween ends untouched, without this callback, if the object goes first.
    engine::Tweens::Scale(transform, 1.0f, duration)
        .SetTarget(FancyKey(transform))
        .SetEase(engine::Ease::InSine)
        .OnComplete([t, duration, onComplete = std::move(onComplete)] {
            // The punch goes under the same key, so a later hide can stop it too. The caller's
            // callback runs once the punch has been started, not when it ends: with a duration of
            // 0.4 it comes after 0.4 s, while the punch lasts until about 0.6 s.
            engine::Tweens::PunchScale(*t, glm::vec3(0.1f, 0.2f, 0.1f), duration * 0.5f, 4, 1.0f)
                .SetTarget(FancyKey(*t))
                .SetEase(engine::Ease::OutSine);
            if (onComplete) onComplete();
        });
}

void TweenExtensions::DoHideFancy(engine::Object& obj, float duration, Callback onComplete) {
    DoHideFancy(obj.transform(), duration, std::move(onComplete));
}

void TweenExtensions::DoHideFancy(engine::Transform& transform, float duration,
                                  Callback onComplete) {
    engine::Tweens::Kill(FancyKey(transform));
    engine::Transform* t = &transform;
    // Unlike the show, no starting scale is written here, so the object does not jump to full size
    // before shrinking.
    engine::Tweens::Scale(transform, 0.0f, duration)
        .SetTarget(FancyKey(transform))
        .SetEase(engine::Ease::InSine)
        .OnComplete([t, onComplete = std::move(onComplete)] {
            // Deactivation comes before the scale reset; the other way round, the object would be
            // active at full size again for a moment. The reset lets a plain SetActive(true) show
            // it at normal size later, and the callback finds it inactive with scale 1.
            t->object().SetActive(false);
            t->SetLocalScale(glm::vec3(1.0f));
            if (onComplete) onComplete();
        });
}

// The target is cleared so that stopping the transform's tweens does not reach this one; otherwise
// the object could be left half shrunk and never destroyed.
void TweenExtensions::DoScaleDestroy(engine::Transform& transform, float duration) {
    engine::Object* obj = &transform.object();
    engine::Tweens::Scale(transform, 0.0f, duration)
        .ClearTarget()
        .SetEase(engine::Ease::InQuad)
        .OnComplete([obj] { engine::Object::Destroy(obj); });
}

engine::TweenHandle TweenExtensions::DoSetColor(const std::shared_ptr<engine::Material>& material,
                                                int32_t propertyId, const glm::vec4& start,
                                                const glm::vec4& end, float duration) {
    // A null material gives an empty handle, and start is not applied either.
    if (!material) return {};
    auto p = std::make_shared<MaterialProperty>(MaterialProperty{material.get(), propertyId});
    return ColorTween(p, start, end, duration).SetTarget(material);
}

engine::TweenHandle TweenExtensions::DoSetColor(engine::MeshRenderer& renderer, int32_t propertyId,
                                                const glm::vec4& start, const glm::vec4& end,
                                                float duration) {
    // Fetched once and used for both the writes and the target key, so the two cannot refer to
    // different materials.
    engine::Material& material = renderer.OwnMaterial();
    auto p = std::make_shared<MaterialProperty>(MaterialProperty{&material, propertyId});
    return ColorTween(p, start, end, duration)
        .SetTarget(RendererMaterialTarget(renderer, material));
}

engine::TweenHandle TweenExtensions::DoSetFloat(const std::shared_ptr<engine::Material>& material,
                                                int32_t propertyId, float start, float end,
                                                float duration) {
    if (!material) return {};
    auto p = std::make_shared<MaterialProperty>(MaterialProperty{material.get(), propertyId});
    return FloatTween(p, start, end, duration).SetTarget(material);
}

engine::TweenHandle TweenExtensions::DoSetFloat(engine::MeshRenderer& renderer, int32_t propertyId,
                                                float start, float end, float duration) {
    // The material is the key and the renderer the guard, as in the colour overload.
    engine::Material& material = renderer.OwnMaterial();
    auto p = std::make_shared<MaterialProperty>(MaterialProperty{&material, propertyId});
    return FloatTween(p, start, end, duration)
        .SetTarget(RendererMaterialTarget(renderer, material));
}

engine::TweenHandle TweenExtensions::DoSetAlpha(engine::CanvasGroup& group, float alpha,
                                                float duration) {
    engine::CanvasGroup* g = &group;
    // There is no start parameter: the getter reads the group's present alpha, so a fade continues
    // from whatever is showing.
    return engine::Tweens::Float([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha,
                                 duration)
        .SetGuard(group);
}

engine::TweenHandle TweenExtensions::DoWeightPower(engine::Animator& animator, float weight,
                                                   float duration, int layer) {
    engine::Animator* a = &animator;
    // The layer is captured by value, and its weight is read from the animator itself, so no copy
    // is kept here.
    return engine::Tweens::Float([a, layer] { return a->GetLayerWeight(layer); },
                                 [a, layer](float w) { a->SetLayerWeight(layer, w); }, weight,
                                 duration)
        .SetGuard(animator);
}

engine::TweenHandle TweenExtensions::DoSetProgress(UIProgressBar& bar, float progress,
                                                   float duration) {
    UIProgressBar* b = &bar;
    // Each step goes through SetProgress, so the bar handles it like any other progress change.
    return engine::Tweens::Float([b] { return b->Progress(); }, [b](float v) { b->SetProgress(v); },
                                 progress, duration)
        .SetGuard(bar);
}

engine::TweenHandle TweenExtensions::DoAnchoredMove(engine::RectTransform& rect,
                                                    const glm::vec2& end, float duration,
                                                    bool snapping) {
    engine::RectTransform* r = &rect;
    return engine::Tweens::Vec2([r] { return r->anchoredPosition; },
                                [r, snapping](const glm::vec2& v) {
                                    r->anchoredPosition =
                                        snapping ? glm::vec2(std::round(v.x), std::round(v.y)) : v;
                                },
                                end, duration)
        .SetTarget(rect);
}

engine::TweenHandle TweenExtensions::DoBezierMove(engine::Transform& transform,
                                                  const glm::vec3& middle, const glm::vec3& end,
                                                  float duration) {
    struct Flight {
        engine::Transform* Target;
        glm::vec3 Start, Middle, End;
        float Progress = 0;
    };
    // The start position is read when the call is made, so moving the transform afterwards does
    // not shift the curve.
    auto f = std::make_shared<Flight>(Flight{&transform, transform.position(), middle, end});
    return engine::Tweens::Float([f] { return f->Progress; },
                                 [f](float v) {
                                     f->Progress = v;
                                     // Easing set on the returned handle may push v outside [0,
                                     // 1]; the clamp then holds the transform at an end of the
                                     // curve.
                                     const float t = std::clamp(v, 0.0f, 1.0f);
                                     const glm::vec3 a = f->Start + (f->Middle - f->Start) * t;
                                     const glm::vec3 b = f->Middle + (f->End - f->Middle) * t;
                                     // Blending the two blends gives the quadratic curve: on one
                                     // axis with start 0, middle 10, end 4 and t = 0.5, a is 5, b
                                     // is 7 and the position is 6.
                                     f->Target->SetPosition(a + (b - a) * t);
                                 },
                                 1.0f, duration)
        .SetTarget(transform);
}

}  // namespace game
