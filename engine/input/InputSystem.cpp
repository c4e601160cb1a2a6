/*
 * Feeds Input once per input phase through a hook on the World that owns this object. Code outside
 * the phase queues events or adds sources; RunPhase turns the queue into Input calls and lets the
 * sources make their own.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

InputSystem& InputSystem::Install(World& world) {
    return world.Own(std::unique_ptr<InputSystem>(new InputSystem(world)));
}

InputSystem* InputSystem::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->TryService<InputSystem>() : nullptr;
}

InputSystem::InputSystem(World& world) : _world(world) {
    Input::Reset();
    // The hook captures this, so the destructor has to remove it.
    _hook = world.AddHook(Phase::Input, [this] { RunPhase(); });
}

InputSystem::~InputSystem() {
    _world.RemoveHook(_hook);
}

void InputSystem::AddSource(std::shared_ptr<ITouchSource> source) {
    _sources.push_back(std::move(source));
}

void InputSystem::RemoveSource(const ITouchSource* source) {
    _sources.erase(std::remove_if(_sources.begin(), _sources.end(),
                                  [&](auto& s) { return s.get() == source; }),
                   _sources.end());
}

void InputSystem::RunPhase() {
    Input::BeginFrame();
    // The queue is emptied before delivery, so an event queued by a source or handler during this
    // phase waits for the next one.
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case QueuedEvent::Down:
                Input::PointerDown(e.finger, e.position);
                break;
            case QueuedEvent::Move:
                Input::PointerMove(e.finger, e.position);
                break;
            case QueuedEvent::Up:
                Input::PointerUp(e.finger, e.position);
                break;
            case QueuedEvent::KeyDown:
                Input::KeyDown(e.key);
                break;
            case QueuedEvent::KeyUp:
                Input::KeyUp(e.key);
                break;
        }
    }
    // Polling a copy lets a source add or remove sources meanwhile; a removed one stays alive and
    // is still polled this time.
    auto sources = _sources;
    for (auto& s : sources) s->Poll();
    for (auto& fn : _afterPoll) fn();
}

}  // namespace engine
