#pragma once

#include "game/core/Enums.h"
#include "game/model/ITutorialMarker.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A step's question for a marker of one type, answered by
// ATutorialStep::GetMarker. Result is only safe to use while Object is alive:
// markers go with their map scene.
struct MarkerRequest {
    explicit MarkerRequest(eTutorialMarkers type) : Type(type) {}

    eTutorialMarkers Type;
    ITutorialMarker* Result = nullptr;
    engine::Ref<engine::Object> Object;

    bool IsAlive() const { return Result && Object.IsAlive(); }
    // Runs the marker's actions if it is still there.
    void Trigger() const {
        if (IsAlive()) Result->Trigger();
    }
};

}  // namespace game
