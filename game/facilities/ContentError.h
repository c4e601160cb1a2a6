#pragma once

#include "engine/core/Fwd.h"

#include <string>

namespace game {

// "SCENE: Parent/Child/Object": where a content fault sits, for the message
// that reports it.
std::string ObjectPathOf(const engine::Object& object);

// A fault in the content of a placed facility found at its start-up (a
// missing part, a name the code cannot read): logged with the object's path,
// and the run ends as a scene that fails to load does, since the map cannot be
// played as made.
void ReportContentError(const engine::Object& object, const std::string& component,
                        const std::string& problem);

}  // namespace game
