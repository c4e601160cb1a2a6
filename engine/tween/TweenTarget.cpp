/*
 * Turns objects, transforms and components into a tween's key and lifetime guard, with a transform
 * borrowing those of its object.
 */
#include "engine/tween/TweenTarget.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

TweenTarget::TweenTarget(const Object& object)
    : key(&object), guard(object.weak_from_this()), guarded(true) {}

TweenTarget::TweenTarget(const Object* object) {
    // A null pointer keeps the defaults: null key and no guard, so IsGone() stays false.
    if (object) *this = TweenTarget(*object);
}

TweenTarget::TweenTarget(const Transform& transform) : TweenTarget(transform.object()) {}

TweenTarget::TweenTarget(const Transform* transform) {
    if (transform) *this = TweenTarget(transform->object());
}

TweenTarget::TweenTarget(const Component& component)
    : key(&component), guard(component.weak_from_this()), guarded(true) {}

TweenTarget::TweenTarget(const Component* component) {
    if (component) *this = TweenTarget(*component);
}

}  // namespace engine
