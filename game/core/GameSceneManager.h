#pragma once

#include "engine/core/SceneManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// The game's thin door to the engine's scenes (a cross-context singleton of
// MainContext). Holds no state; every call goes to the current World.
class GameSceneManager {
public:
    // Added to the loaded scenes when `additive`, else replacing them. Takes
    // effect at the end of this frame; the scene's objects exist from the next.
    void Load(const std::string& scene, bool additive);
    // The same in the background: done at the end of the next frame.
    std::shared_ptr<engine::AsyncOperation> LoadAsync(const std::string& scene, bool additive);
    std::shared_ptr<engine::AsyncOperation> UnloadAsync(const std::string& scene);

    // The scene loaded without `additive` (Main_Game during play).
    std::string GetCurrentSceneName() const;
    // The active scene as a Scenes::Static value; -1 (logged) when its name
    // is no Static member.
    int32_t GetCurrentSceneID() const;
};

}  // namespace game
