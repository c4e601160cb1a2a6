#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// What a caller gets with no World current: an event that keeps nothing, so
// an object torn down after its World can still unsubscribe.
template <class E>
E& Detached() {
    static E event;
    event.Clear();
    return event;
}
}  // namespace

Event<bool>& Application::focusChanged() {
    World* world = World::CurrentOrNull();
    return world ? world->Service<Application>()._focusChanged : Detached<Event<bool>>();
}

Event<bool>& Application::pauseChanged() {
    World* world = World::CurrentOrNull();
    return world ? world->Service<Application>()._pauseChanged : Detached<Event<bool>>();
}

Event<>& Application::quitting() {
    World* world = World::CurrentOrNull();
    return world ? world->Service<Application>()._quitting : Detached<Event<>>();
}

}  // namespace engine
