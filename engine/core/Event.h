#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A function bound to a target. Two delegates are equal when both the target
// and the function match, so "remove the handler, then add it again" works.
// Member functions are bound through a template argument so that their
// identity is known: Delegate<void(int)>::Bind<&Hud::OnMoney>(hud).
template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <auto Method, class T>
    static Delegate Bind(T* target) {
        Delegate d;
        d._target = target;
        d._key = reinterpret_cast<const void*>(&Thunk<Method, T>);
        d._fn = [target](Args... args) -> R {
            return (target->*Method)(std::forward<Args>(args)...);
        };
        return d;
    }
    // A free function or lambda under an explicit key (any stable address),
    // with an optional target so RemoveAll(target) finds it.
    static Delegate Make(const void* target, const void* key, std::function<R(Args...)> fn) {
        Delegate d;
        d._target = target;
        d._key = key;
        d._fn = std::move(fn);
        return d;
    }

    R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    const void* target() const { return _target; }
    bool operator==(const Delegate& o) const { return _target == o._target && _key == o._key; }

private:
    template <auto Method, class T>
    static void Thunk() {}
    const void* _target = nullptr;
    const void* _key = nullptr;
    std::function<R(Args...)> _fn;
};

// An ordered list of delegates. Raising is safe against handlers that add or
// remove handlers: a handler removed during a raise is not called afterwards,
// one added during a raise is called from the next raise.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(const Handler& h) { _handlers.push_back({h, true}); }
    void Remove(const Handler& h) {
        for (auto& e : _handlers) {
            if (e.live && e.handler == h) {
                e.live = false;
                _dirty = true;
                break;
            }
        }
        Compact();
    }
    // Removes every handler bound to the target.
    void RemoveAll(const void* target) {
        for (auto& e : _handlers) {
            if (e.live && e.handler.target() == target) {
                e.live = false;
                _dirty = true;
            }
        }
        Compact();
    }
    template <auto Method, class T>
    void Add(T* target) {
        Add(Handler::template Bind<Method>(target));
    }
    template <auto Method, class T>
    void Remove(T* target) {
        Remove(Handler::template Bind<Method>(target));
    }
    // A lambda bound to a target; remove it with RemoveAll(target).
    void Add(const void* target, std::function<void(Args...)> fn) {
        Add(Handler::Make(target, target, std::move(fn)));
    }

    void Raise(Args... args) {
        ++_raising;
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (!_handlers[i].live) continue;
            Handler h = _handlers[i].handler;  // the list may grow under us
            h(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(_handlers.begin(), _handlers.end(), [](auto& e) { return e.live; }));
    }
    void Clear() {
        for (auto& e : _handlers) e.live = false;
        _dirty = true;
        Compact();
    }

private:
    void Compact() {
        if (_raising || !_dirty) return;
        _handlers.erase(
            std::remove_if(_handlers.begin(), _handlers.end(), [](auto& e) { return !e.live; }),
            _handlers.end());
        _dirty = false;
    }
    struct Entry {
        Handler handler;
        bool live;
    };
    std::vector<Entry> _handlers;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace engine
