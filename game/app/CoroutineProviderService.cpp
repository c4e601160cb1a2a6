/*
 * Runs coroutines on a scene component for callers that are not components themselves, such as
 * commands; routines and callbacks are moved in, and a handle comes back.
 */
#include "game/app/CoroutineProviderService.h"

#include "engine/data/FieldRegistry.h"
#include "game/app/RoutineExtensions.h"

namespace game {

engine::RoutineHandle CoroutineProviderService::Run(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineProviderService::RunNextFrame(std::function<void()> func) {
    return exRunNextFrame(*this, std::move(func));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CoroutineProviderService, "CoroutineProviderService");
