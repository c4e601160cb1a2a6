#pragma once

#include "engine/core/Fwd.h"

namespace engine {

// Makes the engine's component types known to scene and template files by
// the names those files use. Safe to call more than once.
void RegisterEngineComponents(engine::FieldRegistry& registry);

}  // namespace engine
