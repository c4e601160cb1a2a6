#include "engine/inject/Command.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::shared_ptr<CommandSequence>>& Holding() {
    static std::vector<std::shared_ptr<CommandSequence>> list;
    return list;
}
void Forget(CommandSequence* s) {
    auto& list = Holding();
    list.erase(std::remove_if(list.begin(), list.end(), [s](auto& p) { return p.get() == s; }), list.end());
}
}  // namespace

void Command::Release() {
    if (!_retained) return;
    _retained = false;
    if (auto seq = _sequence) seq->OnReleased(*this);
}

CommandSequence::CommandSequence(std::vector<Factory> factories, std::shared_ptr<BindingMap> bindings,
                                 std::any payload, bool inSequence)
    : _factories(std::move(factories)),
      _bindings(std::move(bindings)),
      _payload(std::move(payload)),
      _inSequence(inSequence) {}

size_t CommandSequence::RunningCount() { return Holding().size(); }

void CommandSequence::DropAll() {
    auto held = std::move(Holding());
    Holding().clear();
    for (auto& s : held) {
        if (s->_current) s->_current->_sequence.reset();
        s->_current.reset();
    }
}

void CommandSequence::Run() { Next(); }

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
            // Held: stay alive until the command lets go.
            if (std::find(Holding().begin(), Holding().end(), self) == Holding().end()) Holding().push_back(self);
            return;
        }
        if (!cmd->_retained) cmd->_sequence.reset();
        _current.reset();
    }
    _current.reset();
    Forget(this);
}

void CommandSequence::OnReleased(Command& c) {
    auto self = shared_from_this();
    c._sequence.reset();
    if (!_inSequence || _executing || _current.get() != &c) return;
    _current.reset();
    Next();
}

}  // namespace engine
