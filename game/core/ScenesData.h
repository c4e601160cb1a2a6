#pragma once

#include "game/core/SceneIds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

// Scene names and the table from scene identifier to name.
class ScenesData {
public:
    static constexpr const char* ADDITIVE_LAYER_HUD = "Layer_HUD";
    static constexpr const char* ADDITIVE_LAYER_UI_GAME = "Layer_UI_Game";
    static constexpr const char* ADDITIVE_MAP_FLATS = "MAP_Flats";
    static constexpr const char* ADDITIVE_MAP_HOMELESS = "MAP_Homeless";
    static constexpr const char* ADDITIVE_MAP_MANSION = "MAP_Mansion";
    static constexpr const char* STATIC_MAIN_GAME = "Main_Game";
    static constexpr const char* STATIC_MAIN_LOADER = "Main_Loader";

    // The scene's name; an identifier outside the table logs an error and
    // gives an empty name (which names no scene).
    static const std::string& GetSceneName(Scenes::Additive scene);
    static const std::string& GetSceneName(Scenes::Static scene);

private:
    static const std::string& Find(int32_t id);
    static const std::unordered_map<int32_t, std::string>& _sceneMap();
};

}  // namespace game

namespace game::Scenes {

// A member by its name (the scene's name); false and `out` untouched otherwise.
bool TryParse(std::string_view name, Static& out);
bool TryParse(std::string_view name, Additive& out);

}  // namespace game::Scenes
