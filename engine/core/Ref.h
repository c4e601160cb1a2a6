#pragma once

#include <memory>

namespace engine {

// A weak handle to a scene object or component. It reads empty once the
// object is destroyed (at the end of the frame in which Destroy was called),
// so game code can test "still exists" without keeping anything alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : _ptr(p) {}
    template <class U>
    Ref(const Ref<U>& other) : _ptr(other.Weak()) {}
    Ref(T* p) { *this = From(p); }

    // Builds a handle from a raw pointer owned by the scene (objects and
    // components are always owned by shared_ptr, see Object).
    static Ref From(T* p) {
        Ref r;
        if (p) r._ptr = std::static_pointer_cast<T>(p->SharedFromThisBase());
        return r;
    }

    T* Get() const {
        auto locked = _ptr.lock();
        return locked.get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !_ptr.expired(); }
    bool IsAlive() const { return !_ptr.expired(); }
    void Reset() { _ptr.reset(); }

    std::shared_ptr<T> Lock() const { return _ptr.lock(); }
    const std::weak_ptr<T>& Weak() const { return _ptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !_ptr.owner_before(other.Weak()) && !other.Weak().owner_before(_ptr) &&
               Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    std::weak_ptr<T> _ptr;
};

}  // namespace engine
