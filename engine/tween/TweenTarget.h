#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// What a tween is attached to: a key, which stopping a target's tweens matches,
// and, for targets that can be destroyed, a guard that reads expired once the
// target is gone (a tween whose guard expired ends without touching anything).
// Transforms stand for their object, so a tween attached to an object and one
// attached to its transform are the same target's.
struct TweenTarget {
    const void* key = nullptr;
    std::weak_ptr<const void> guard;
    bool guarded = false;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    // Any other key (a material, a bar): matched, but its lifetime is unknown.
    TweenTarget(const void* anyKey) : key(anyKey) {}
    TweenTarget(const Object& object);
    TweenTarget(const Object* object);
    TweenTarget(const Transform& transform);
    TweenTarget(const Transform* transform);
    TweenTarget(const Component& component);
    TweenTarget(const Component* component);
    template <class T>
    TweenTarget(const Ref<T>& ref) : key(KeyOf(ref.Get())), guard(ref.Weak()), guarded(true) {}
    template <class T>
    TweenTarget(const std::shared_ptr<T>& owned)
        : key(KeyOf(owned.get())), guard(owned), guarded(true) {}

    bool IsGone() const { return guarded && guard.expired(); }

private:
    // A component is keyed by its Component base, however it is reached.
    template <class T>
    static const void* KeyOf(const T* p) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<const Component*>(p);
        } else {
            return p;
        }
    }
};

}  // namespace engine
