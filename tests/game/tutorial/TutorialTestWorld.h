#pragma once

#include "game/camera/FollowCameraController.h"
#include "game/core/CoroutineProviderService.h"
#include "game/core/Signals.h"
#include "game/model/TutorialModel.h"
#include "game/model/UnitsModel.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/tutorial/TutorialMarker.h"
#include "support/GameTestWorld.h"
#include "support/TestUnit.h"

#include "engine/core/Object.h"
#include "engine/data/Templates.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// The model tests' three maps, plus the mansion's first building (30 a cycle)
// and its first food facility opening at player level 3.
inline std::shared_ptr<Configs> TutorialConfigs() {
    auto configs = MakeConfigs();
    configs->Assets.Tutorial_MoveAroundView = "Tutorial/Tutorial_MoveAroundView";
    configs->Assets.Tutorial_FootstepsObject = "Tutorial/Tutorial_FootstepsObject";
    for (MapInfo& map : configs->Maps.Maps) {
        if (map.MapType != eMap::Mansion) continue;
        map.Facilities.push_back(MakeFacility(eFacility::Mansion_Production_Building_1,
                                              eFacilityReward::Money, 4, 30, Static(200), 20));
        for (FacilityInfo& facility : map.Facilities) {
            if (facility.Facility == eFacility::Mansion_Production_Food_1)
                facility.UnlocksAtPlayerLevel = 3;
        }
    }
    return configs;
}

// The models over an in-memory store, the real camera rig and the shipped
// tutorial templates, with what the steps get besides the models: the
// routine service, the follow-reset signal and the follow camera.
// Restart() ends the run as closing the app would (routines stop) and starts
// another on what was saved.
class TutorialTestWorld : public GameTestWorld {
public:
    explicit TutorialTestWorld(engine::SettingsMap committed = {})
        : GameTestWorld(Options(this, std::move(committed))) {
        engine::Object* rig = engine::Templates::Instantiate("CameraRig");
        if (rig) {
            camera = std::static_pointer_cast<FollowCameraController>(
                rig->GetComponent<FollowCameraController>()->SharedFromThisBase());
        }
        Start();
    }

    std::shared_ptr<TutorialModel> Tutorial() { return Get<TutorialModel>(); }

    TestUnit* SpawnPlayer(glm::vec3 at) {
        engine::Object* object = world.CreateObject("Player");
        object->transform().SetPosition(at);
        auto* unit = object->AddComponent<TestUnit>();
        unit->Type = eUnit::Player;
        Get<UnitsModel>()->Register(unit);
        return unit;
    }
    TutorialMarker* SpawnMarker(eTutorialMarkers type, glm::vec3 at) {
        engine::Object* object = world.CreateObject(std::string("Marker_") + ToString(type));
        object->transform().SetPosition(at);
        return object->AddComponent<TutorialMarker>(type);
    }
    // How many steps of the flow have been reported to analytics, in order.
    std::vector<std::string> ReportedSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : sink->Written()) {
            const auto at = line.find("\"step\":\"");
            if (line.find("\"event\":\"tutorial\"") == std::string::npos || at == std::string::npos)
                continue;
            const auto from = at + 8;
            steps.push_back(line.substr(from, line.find('"', from) - from));
        }
        return steps;
    }

    std::shared_ptr<FollowCameraController> camera;

private:
    static GameTestOptions Options(TutorialTestWorld* self, engine::SettingsMap committed) {
        GameTestOptions options;
        options.configs = TutorialConfigs();
        options.committed = std::move(committed);
        options.bind = [self](engine::Context& c) { self->BindStepServices(c); };
        options.start = false;
        return options;
    }
    void BindStepServices(engine::Context& c) {
        c.Bind<CoroutineProviderService>().ToNewObject().CrossContext();
        c.Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
        if (camera) c.Bind<FollowCameraController>().ToValue(camera).CrossContext();
    }
};

}  // namespace game::testing
