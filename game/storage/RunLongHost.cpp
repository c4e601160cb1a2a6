/*
 * Runs routines and hooks on one World and ends them in the destructor. Starting goes through
 * Bind, which keeps the first World it finds; stopping goes through LiveWorld, so a World that is
 * no longer current is left alone.
 */
#include "game/storage/RunLongHost.h"

namespace game {

RunLongHost::~RunLongHost() {
    engine::World* world = LiveWorld();
    if (!world) return;
    for (engine::World::HookId id : _hooks) world->RemoveHook(id);
    world->scheduler().StopAllOf(this);
}

engine::World* RunLongHost::Bind() {
    if (!_world) _world = engine::World::CurrentOrNull();
    return _world;
}

engine::World* RunLongHost::LiveWorld() const {
    // Only the pointers are compared; _world may already be destroyed, so it is not dereferenced
    // here.
    return _world && engine::World::CurrentOrNull() == _world ? _world : nullptr;
}

engine::RoutineHandle RunLongHost::Start(engine::Routine routine) {
    engine::World* world = Bind();
    if (!world) return {};
    return world->scheduler().Start(std::move(routine), this);
}

void RunLongHost::Stop(engine::RoutineHandle& handle) {
    if (engine::World* world = LiveWorld(); world && handle.IsRunning())
        world->scheduler().Stop(handle);
    handle.Reset();
}

void RunLongHost::AddHook(engine::Phase phase, std::function<void()> fn) {
    if (engine::World* world = Bind()) _hooks.push_back(world->AddHook(phase, std::move(fn)));
}

}  // namespace game
