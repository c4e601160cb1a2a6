/*
 * Loads a map from the repository's assets into a world of its own and reads the bot's obstacles
 * from it once, at construction. A failed load shows as built being false with the reason in
 * error, so a test has to check built before it relies on the obstacles.
 */
#pragma once

#include "game/autoplay/BotPathfinder.h"
#include "game/autoplay/BotRoute.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game::routetest {

// A shipped map built from its file, with its lifecycle held, and the
// obstacles the bot's route reads from it.
class ShippedMap {
public:
    explicit ShippedMap(const std::string& name) : scene(name) {
        // Four parents up from tests/game/autoplay/ShippedMap.h lies the repository root.
        engine::Resources::SetRoot(std::filesystem::path(__FILE__)
                                       .parent_path()
                                       .parent_path()
                                       .parent_path()
                                       .parent_path() /
                                   "assets");
        engine::Templates::ClearCache();
        world.SuspendLifecycle();
        built = engine::ObjectReader::BuildScene(name, scene, error);
        obstacles = BotRoute::Obstacles(world);
    }
    ~ShippedMap() {
        // The objects go first, so the lifecycle never resumes with them still in the world.
        world.DestroySceneObjects(scene);
        world.ResumeLifecycle();
        engine::Templates::ClearCache();
    }
    ShippedMap(const ShippedMap&) = delete;
    ShippedMap& operator=(const ShippedMap&) = delete;

    engine::World world;
    engine::Scene scene;
    bool built = false;
    std::string error;
    std::vector<BotObstacle> obstacles;
};

}  // namespace game::routetest
