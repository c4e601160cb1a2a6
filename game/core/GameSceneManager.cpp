/*
 * Passes scene loads, unloads and name queries to the scene manager of whichever World is current
 * at the moment of the call, and turns the active scene's name back into its numeric identifier.
 */
#include "game/core/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ScenesData.h"

namespace game {

namespace {
engine::LoadSceneMode ModeOf(bool additive) {
    return additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
}
}  // namespace

void GameSceneManager::Load(const std::string& scene, bool additive) {
    engine::World::Current().scenes().LoadScene(scene, ModeOf(additive));
}

std::shared_ptr<engine::AsyncOperation> GameSceneManager::LoadAsync(const std::string& scene,
                                                                    bool additive) {
    return engine::World::Current().scenes().LoadSceneAsync(scene, ModeOf(additive));
}

std::shared_ptr<engine::AsyncOperation> GameSceneManager::UnloadAsync(const std::string& scene) {
    return engine::World::Current().scenes().UnloadSceneAsync(scene);
}

std::string GameSceneManager::GetCurrentSceneName() const {
    return engine::World::Current().scenes().ActiveSceneName();
}

int32_t GameSceneManager::GetCurrentSceneID() const {
    const std::string name = GetCurrentSceneName();
    Scenes::Static id{};
    if (!Scenes::TryParse(name, id)) {
        engine::Log::Error("active scene \"", name, "\" has no scene identifier");
        // Test for exactly -1, not for any negative number: Main_Loader's identifier is
        // -1066217967, so a valid result can be below zero.
        return -1;
    }
    return static_cast<int32_t>(id);
}

}  // namespace game
