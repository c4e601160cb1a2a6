#include "engine/inject/detail/HeldSequences.h"

#include "engine/inject/Command.h"

#include <algorithm>

namespace engine {

HeldSequences::~HeldSequences() {
    // Moved out first: what the sequences release may run commands of its own.
    auto held = std::move(_held);
    _held.clear();
    for (auto& s : held) s->Abandon();
}

void HeldSequences::Hold(const std::shared_ptr<CommandSequence>& sequence) {
    if (std::find(_held.begin(), _held.end(), sequence) == _held.end()) _held.push_back(sequence);
}

void HeldSequences::Forget(const CommandSequence* sequence) {
    std::erase_if(_held, [sequence](const auto& s) { return s.get() == sequence; });
}

}  // namespace engine
