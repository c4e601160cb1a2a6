#pragma once

#include "engine/core/Fwd.h"
#include "engine/input/ITouchSource.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Runs the input phase: ages Input's state, delivers the queued events, polls
// every source in the order they were added, then runs the handlers that need
// this frame's touches (the UI event system).
class InputSystem {
public:
    static InputSystem& Install(World& world);
    // The current World's, or nullptr.
    static InputSystem* Current();
    ~InputSystem();

    void AddSource(std::shared_ptr<ITouchSource> source);
    void RemoveSource(const ITouchSource* source);
    // Runs after the sources, in the same phase.
    void AddAfterPoll(std::function<void()> fn) { _afterPoll.push_back(std::move(fn)); }

    // Events queued between frames (a test's finger), delivered in the next
    // input phase before the sources are polled.
    struct QueuedEvent {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        int finger = 0;
        glm::vec2 position{0.0f};
        std::string key;
    };
    void Queue(QueuedEvent e) { _queue.push_back(std::move(e)); }

private:
    explicit InputSystem(World& world);
    void RunPhase();
    World& _world;
    int64_t _hook = 0;
    std::vector<std::shared_ptr<ITouchSource>> _sources;
    std::vector<std::function<void()>> _afterPoll;
    std::vector<QueuedEvent> _queue;
};

}  // namespace engine
