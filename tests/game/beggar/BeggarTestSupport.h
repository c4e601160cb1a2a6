#pragma once

#include "game/model/MapsModel.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/Unit.h"
#include "support/GameTestWorld.h"

#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>

namespace game::beggar_test {

// Plain NPCs (walking 1.5 m/s) and a begging unit with an animator and a
// sign prop: the test's own content folder.
inline std::map<std::string, std::string> BeggarTemplates() {
    std::map<std::string, std::string> files;
    for (const char* name : {"NpcA", "NpcB", "NpcC"}) {
        files[std::string("Templates/") + name + ".json"] =
            std::string(R"({"name": ")") + name + R"(",
          "components": [{"type": "Unit", "UnitType": "NPC"}, {"type": "AiHomelessNPCUnit"}, {"type": "UnitMove"},
                         {"type": "UnitAnimate"}, {"type": "UnitStats", "Speed": 5}]})";
    }
    files["Templates/Beggar.json"] = R"({"name": "Beggar",
      "components": [{"type": "Unit", "UnitType": "Player", "Modules": {"Objects": "#objects"}}, {"type": "UnitMove"},
                     {"type": "UnitAnimate", "Animator": "#model"}, {"type": "UnitStats"}],
      "children": [{"name": "Model", "id": "model", "components": [{"type": "Animator"}]},
                   {"name": "Props", "id": "objects", "components": [{"type": "UnitObjects", "HomelessSign": "#sign"}],
                    "children": [{"name": "Sign", "id": "sign"}]}]})";
    return files;
}

// Physics, tweens and the models over an in-memory store, reading templates
// from the test's own content folder.
class BeggarWorld : public testing::GameTestWorld {
public:
    explicit BeggarWorld(std::shared_ptr<Configs> configs = testing::MakeConfigs())
        : GameTestWorld(Options(std::move(configs))) {}

    engine::Object* Point(const std::string& name, const glm::vec3& at) {
        engine::Object* obj = world.CreateObject(name);
        obj->transform().SetPosition(at);
        return obj;
    }

private:
    static testing::GameTestOptions Options(std::shared_ptr<Configs> configs) {
        testing::GameTestOptions options;
        options.files = BeggarTemplates();
        options.seed = 7;
        options.physics = true;
        options.tweens = true;
        options.configs = std::move(configs);
        options.startSink = false;
        return options;
    }
};

}  // namespace game::beggar_test
