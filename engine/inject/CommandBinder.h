/*
 * Connects signals to lists of command factories. Bind resolves the signal and hooks a lambda onto
 * it, then hands back a builder that fills the same shared Entry; each dispatch turns that entry
 * into a new CommandSequence.
 */
#pragma once

#include "engine/inject/Command.h"
#include "engine/inject/Signal.h"

#include <memory>
#include <vector>

namespace engine {

// Binds signals of a context to commands. The hooks go when the binder
// (its context) goes; sequences already holding run on.
class CommandBinder {
public:
    CommandBinder(std::shared_ptr<BindingMap> bindings, const void* owner)
        : _bindings(std::move(bindings)), _owner(owner) {}
    ~CommandBinder();
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    // Shared by the builder and the hook, so To, InSequence and Once still take effect although
    // the hook is already in place.
    struct Entry {
        std::vector<CommandSequence::Factory> factories;
        bool inSequence = false;
        bool once = false;
        bool fired = false;
    };

    template <class S>
    class Builder {
    public:
        explicit Builder(std::shared_ptr<Entry> e) : _entry(std::move(e)) {}
        template <class C>
        Builder& To() {
            _entry->factories.push_back([] { return std::make_shared<C>(); });
            return *this;
        }
        Builder& InSequence() {
            _entry->inSequence = true;
            return *this;
        }
        Builder& Once() {
            _entry->once = true;
            return *this;
        }

    private:
        std::shared_ptr<Entry> _entry;
    };

    // The signal type must be bound (as a singleton) before its commands.
    template <class S>
    Builder<S> Bind() {
        auto entry = std::make_shared<Entry>();
        Injector injector(_bindings.get());
        std::shared_ptr<S> signal = injector.Get<S>();
        // With no signal bound there is nothing to hook; the builder still works, but its entry is
        // never run.
        if (signal) HookUp(signal, static_cast<S*>(signal.get()), entry);
        return Builder<S>(entry);
    }

private:
    // The payload types are deduced from the Signal base of S, which is why the caller passes the
    // signal a second time as a raw pointer.
    template <class S, class... A>
    void HookUp(const std::shared_ptr<S>& keep, Signal<A...>* signal,
                std::shared_ptr<Entry> entry) {
        auto bindings = _bindings;
        signal->commandHooks().Add(_owner, [entry, bindings](A... args) {
            if (entry->once && entry->fired) return;
            // Set before the commands run, so a Once binding whose command dispatches the same
            // signal again does not fire twice.
            entry->fired = true;
            std::any payload;
            // A signal without payload leaves the any empty, and a PayloadCommand then keeps its
            // default value.
            if constexpr (sizeof...(A) == 1) payload = std::any(args...);
            // The factories are copied, so a sequence under way is unaffected by later To calls.
            auto seq = std::make_shared<CommandSequence>(entry->factories, bindings,
                                                         std::move(payload), entry->inSequence);
            seq->Run();
        });
        // Weak, so the binder does not prolong the signal's life and unhooking is skipped once it
        // is gone.
        std::weak_ptr<S> weak = keep;
        const void* owner = _owner;
        _unhooks.push_back([weak, owner] {
            if (auto s = weak.lock())
                static_cast<Signal<A...>*>(s.get())->commandHooks().RemoveAll(owner);
        });
    }

    std::shared_ptr<BindingMap> _bindings;
    const void* _owner;
    std::vector<std::function<void()>> _unhooks;
};

}  // namespace engine
