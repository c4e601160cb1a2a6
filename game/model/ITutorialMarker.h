#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"

namespace game {

// A place in a map that the tutorial points at. Markers register with
// TutorialModel when their scene starts and remove themselves when destroyed.
class ITutorialMarker {
public:
    virtual ~ITutorialMarker() = default;

    virtual eTutorialMarkers MarkerType() const = 0;
    virtual engine::Transform& MarkerTransform() = 0;
    // Runs the actions set on the marker, if any.
    virtual void Trigger() = 0;
};

}  // namespace game
