#pragma once

#include "engine/core/Fwd.h"

namespace game {

// Makes the engine's and the game's component types known to scene and
// template files. main, the tests and the benchmarks call it once before
// loading anything; calling it again changes nothing.
void RegisterGameComponents(engine::FieldRegistry& registry);

}  // namespace game
