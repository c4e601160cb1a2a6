#include "game/core/RoutineExtensions.h"

namespace game {

namespace {
bool IsSet(const engine::RoutineHandle& handle) {
    // A handle that once named a routine keeps its identity after the routine ends.
    const std::weak_ptr<engine::RoutineTask> empty;
    return handle.task().owner_before(empty) || empty.owner_before(handle.task());
}
}  // namespace

void exEnd(const engine::RoutineHandle& routine, engine::RoutineHandle& handle,
           engine::Component& owner) {
    if (!IsSet(routine) || !(routine == handle)) return;
    owner.StopRoutine(routine);
    handle.Reset();
}

engine::Routine exNextFrameCall(std::function<void()> action) {
    co_await engine::NextFrame{};
    if (action) action();
}

engine::RoutineHandle exRunNextFrame(engine::Component& component, std::function<void()> action) {
    return component.StartRoutine(exNextFrameCall(std::move(action)));
}

}  // namespace game
