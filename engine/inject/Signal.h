#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace engine {

// A signal with no or one payload. Dispatch is synchronous: listeners in the
// order they subscribed, then the commands bound to the signal.
template <class... Args>
class Signal {
public:
    static_assert(sizeof...(Args) <= 1, "signals carry no or one payload");
    using Handler = Delegate<void(Args...)>;
    virtual ~Signal() = default;

    void AddListener(const Handler& h) { _listeners.Add(h); }
    void RemoveListener(const Handler& h) { _listeners.Remove(h); }
    template <auto Method, class T>
    void AddListener(T* target) {
        _listeners.template Add<Method>(target);
    }
    template <auto Method, class T>
    void RemoveListener(T* target) {
        _listeners.template Remove<Method>(target);
    }
    // A lambda under its owner; RemoveListeners(owner) takes it away.
    void AddListener(const void* owner, std::function<void(Args...)> fn) {
        _listeners.Add(owner, std::move(fn));
    }
    void RemoveListeners(const void* owner) { _listeners.RemoveAll(owner); }
    size_t ListenerCount() const { return _listeners.Count(); }

    void Dispatch(Args... args) {
        _listeners.Raise(args...);
        _commands.Raise(args...);
    }

    // Used by the command binder.
    Event<Args...>& commandHooks() { return _commands; }

private:
    Event<Args...> _listeners;
    Event<Args...> _commands;
};

}  // namespace engine
