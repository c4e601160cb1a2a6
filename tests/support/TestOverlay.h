#pragma once

#include "support/TestNotification.h"

#include "game/model/IOverlaySpawner.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace game::testing {

// Spawns a bare object with a TestNotification for every template asked for,
// and remembers the names.
class TestOverlay : public IOverlaySpawner {
public:
    engine::Object* SpawnObject(const std::string& templateName) override {
        Spawned.push_back(templateName);
        engine::Object* object = engine::World::Current().CreateObject(templateName);
        Last = object->AddComponent<TestNotification>();
        return object;
    }
    std::vector<std::string> Spawned;
    TestNotification* Last = nullptr;
};

}  // namespace game::testing
