/*
 * Runs the commands of one dispatch. Next makes, injects and executes them in turn; in an
 * in-sequence run a retained command stops the loop, and its Release comes back through OnReleased
 * to continue from the stored index.
 */
#include "engine/inject/Command.h"

#include "engine/core/World.h"
#include "engine/inject/detail/HeldSequences.h"

namespace engine {

void Command::Release() {
    // Makes a second Release, or one without Retain, do nothing.
    if (!_retained) return;
    _retained = false;
    // The local copy keeps the sequence alive while OnReleased clears the member.
    if (auto seq = _sequence) seq->OnReleased(*this);
}

CommandSequence::CommandSequence(std::vector<Factory> factories,
                                 std::shared_ptr<BindingMap> bindings, std::any payload,
                                 bool inSequence)
    : _factories(std::move(factories)),
      _bindings(std::move(bindings)),
      _payload(std::move(payload)),
      _inSequence(inSequence) {}

size_t CommandSequence::RunningCount() {
    World* world = World::CurrentOrNull();
    const HeldSequences* held = world ? world->TryService<HeldSequences>() : nullptr;
    return held ? held->count() : 0;
}

void CommandSequence::Abandon() {
    if (_current) _current->_sequence.reset();
    _current.reset();
}

void CommandSequence::Run() {
    Next();
}

// With three commands where the second retains, the first call runs two and returns with _index at
// 2; the release calls Next again, which runs the third and drops the hold.
void CommandSequence::Next() {
    auto self = shared_from_this();
    while (_index < _factories.size()) {
        std::shared_ptr<Command> cmd = _factories[_index++]();
        Injector injector(_bindings.get());
        cmd->Inject(injector);
        cmd->SetPayload(_payload);
        cmd->_sequence = self;
        _current = cmd;
        _executing = true;
        cmd->Execute();
        _executing = false;
        if (cmd->_retained && _inSequence) {
            // Held: the World keeps it alive until the command lets go.
            auto holder = _holder.lock();
            if (!holder) {
                if (World* world = World::CurrentOrNull()) {
                    _holder = world->WeakService<HeldSequences>();
                    holder = _holder.lock();
                }
            }
            if (holder) holder->Hold(self);
            return;
        }
        // Outside in-sequence mode a retained command keeps its link to the sequence until it
        // releases, while the loop moves on.
        if (!cmd->_retained) cmd->_sequence.reset();
        _current.reset();
    }
    _current.reset();
    if (auto holder = _holder.lock()) holder->Forget(this);
}

void CommandSequence::OnReleased(Command& c) {
    auto self = shared_from_this();
    c._sequence.reset();
    // A release inside Execute stops here: the loop in Next is still running and carries on by
    // itself.
    if (!_inSequence || _executing || _current.get() != &c) return;
    _current.reset();
    Next();
}

}  // namespace engine
