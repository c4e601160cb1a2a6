#pragma once

#include "engine/core/Fwd.h"

#include <string>

namespace game {

// Makes copies of templates on the non-interactive overlay layer.
class IOverlaySpawner {
public:
    virtual ~IOverlaySpawner() = default;

    // A copy of the template under the overlay, or nullptr when the template
    // does not exist. The overlay owns the copy.
    virtual engine::Object* SpawnObject(const std::string& templateName) = 0;
};

}  // namespace game
