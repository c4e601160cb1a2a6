/*
 * Starts a caller's routine, or a callback delayed by one frame, on this component and returns the
 * handle of what it started.
 */
#include "game/core/CoroutineProviderService.h"

#include "engine/data/FieldRegistry.h"
#include "game/core/RoutineExtensions.h"

namespace game {

engine::RoutineHandle CoroutineProviderService::Run(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineProviderService::RunNextFrame(std::function<void()> func) {
    return exRunNextFrame(*this, std::move(func));
}

}  // namespace game
