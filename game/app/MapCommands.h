#pragma once

#include "game/core/CoreFwd.h"
#include "game/model/ModelFwd.h"

#include "engine/inject/Command.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace engine {
struct AsyncOperation;
}

namespace game {

// Adds the HUD scene.
class LoadHUDCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<GameSceneManager> _scenes;
};

// Adds the current map's scene, records it as loaded and announces it, in
// the same frame (before the map's objects exist). Then the player's level is
// checked on this map's formula, so experience carried over levels up at once.
class LoadMapCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<MapsModel> _maps;
    std::shared_ptr<GameSceneManager> _scenes;
    std::shared_ptr<MapLoadedSignal> _mapLoaded;
    std::shared_ptr<ProgressionModel> _progression;
};

// Unloads the loaded map's scene and holds until the unload is done.
class UnloadMapCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    static engine::Routine WaitForUnload(engine::Command* command,
                                         std::shared_ptr<engine::AsyncOperation> op);
    std::shared_ptr<MapsModel> _maps;
    std::shared_ptr<GameSceneManager> _scenes;
    std::shared_ptr<CoroutineProviderService> _coroutines;
};

// Drops the previous map's facility records and makes the current map's.
class LoadNextMapDataCommand : public engine::Command {
public:
    void Inject(engine::Injector& injector) override;
    void Execute() override;

private:
    std::shared_ptr<MapsModel> _maps;
};

}  // namespace game
