#pragma once

#include "engine/inject/Injector.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class CommandSequence;
class HeldSequences;

// One step run in answer to a signal. A fresh command is made for every
// dispatch and injected (with the payload) before Execute. A command that must
// wait (a scene load, a frame, a window) calls Retain in Execute and Release
// when done; the rest of its sequence waits for it.
class Command {
public:
    virtual ~Command() = default;
    virtual void Inject(Injector&) {}
    virtual void Execute() = 0;
    virtual void SetPayload(const std::any&) {}

    void Retain() { _retained = true; }
    void Release();
    bool retained() const { return _retained; }

private:
    friend class CommandSequence;
    std::shared_ptr<CommandSequence> _sequence;
    bool _retained = false;
};

template <class P>
class PayloadCommand : public Command {
public:
    void SetPayload(const std::any& a) override {
        if (auto* p = std::any_cast<P>(&a)) payload = *p;
    }

protected:
    P payload{};
};

// The commands bound to one signal, run in order. A sequence that a command
// holds is kept by the World it runs in (with the bindings it injects from),
// even after the context that started it is gone; the World lets go of the
// ones still held when it goes.
class CommandSequence : public std::enable_shared_from_this<CommandSequence> {
public:
    using Factory = std::function<std::shared_ptr<Command>()>;
    CommandSequence(std::vector<Factory> factories, std::shared_ptr<BindingMap> bindings,
                    std::any payload, bool inSequence);
    void Run();
    bool finished() const { return _index >= _factories.size() && !_current; }
    // Sequences held in the current World.
    static size_t RunningCount();

private:
    friend class Command;
    friend class HeldSequences;
    void Next();
    void OnReleased(Command& c);
    // Breaks the held command's hold on this (the two keep each other alive).
    void Abandon();

    std::vector<Factory> _factories;
    std::shared_ptr<BindingMap> _bindings;
    std::any _payload;
    bool _inSequence;
    size_t _index = 0;
    std::shared_ptr<Command> _current;
    bool _executing = false;
    std::weak_ptr<HeldSequences> _holder;
};

}  // namespace engine
