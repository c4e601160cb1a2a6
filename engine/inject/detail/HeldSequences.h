#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class CommandSequence;

// The command sequences of one World whose command holds them (a scene load,
// a window). When the World goes, the ones still held are let go.
class HeldSequences {
public:
    ~HeldSequences();

    void Hold(const std::shared_ptr<CommandSequence>& sequence);
    void Forget(const CommandSequence* sequence);
    size_t count() const { return _held.size(); }

private:
    std::vector<std::shared_ptr<CommandSequence>> _held;
};

}  // namespace engine
