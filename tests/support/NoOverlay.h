#pragma once

#include "game/model/IOverlaySpawner.h"

#include <string>

namespace game::testing {

// An overlay that spawns nothing: notifications are skipped.
class NoOverlay : public IOverlaySpawner {
public:
    engine::Object* SpawnObject(const std::string&) override { return nullptr; }
};

}  // namespace game::testing
