#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace game {

// Owns the timed routines of things that are not scene components (commands,
// models, tutorial steps). It sits under the main context's root, kept across
// scene loads, so its routines run for the whole run and survive the scene
// changes they cause.
class CoroutineProviderService : public engine::Component {
public:
    // Starts the routine here; its first segment runs before this returns.
    engine::RoutineHandle Run(engine::Routine routine);
    // Waits one frame, then calls `func`.
    engine::RoutineHandle RunNextFrame(std::function<void()> func);
};

}  // namespace game
