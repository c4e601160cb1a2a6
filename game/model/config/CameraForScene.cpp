/*
 * Reads one scene's camera settings from JSON, turning a scene name into its number through a
 * small fixed table. Only names are checked against that table; an integer is read as it stands.
 */
#include "game/model/config/CameraForScene.h"

#include "engine/data/JsonRead.h"

#include <string>
#include <string_view>

namespace game {
namespace {

// The scenes that replace all others, with their identifiers (hashes of the names).
struct StaticScene {
    std::string_view Name;
    int32_t Id;
};
constexpr StaticScene kStaticScenes[] = {
    {"Main_Game", 1017157114},
    {"Main_Loader", -1066217967},
};

}  // namespace

void CameraForScene::Read(const engine::JsonRead& at) {
    const engine::JsonRead scene = at.Member("Scene");
    if (scene.Value().is_string()) {
        const std::string& name = scene.Value().get_ref<const std::string&>();
        bool known = false;
        for (const StaticScene& s : kStaticScenes) {
            // The match is exact, including case, so "main_game" is refused.
            if (name == s.Name) {
                Scene = s.Id;
                known = true;
            }
        }
        if (!known) scene.Fail("unknown static scene \"" + name + "\"");
    } else if (scene.Value().is_number_integer()) {
        scene.Read(Scene);
    } else if (!scene.IsMissing()) {
        scene.Fail("expected a static scene name (Main_Game, Main_Loader) or its identifier");
    }
    at.Get("SceneSubID", SceneSubID);
    at.Get("DefaultZoom", DefaultZoom);
}

}  // namespace game
