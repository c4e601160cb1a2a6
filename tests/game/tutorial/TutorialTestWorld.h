#pragma once

#include "game/core/CoroutineProviderService.h"
#include "game/core/Signals.h"
#include "game/camera/FollowCameraController.h"
#include "game/model/ModelTestWorld.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/tutorial/TutorialMarker.h"

#include "engine/core/Object.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/inject/Context.h"
#include "engine/input/Input.h"

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// What the steps get besides the models: the routine service, the follow
// reset signal and, when the camera rig is made, the follow camera.
class TutorialServicesContext : public engine::Context {
public:
    TutorialServicesContext(engine::Object* view, std::shared_ptr<FollowCameraController> camera)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch),
          _camera(std::move(camera)) {}

protected:
    void MapBindings() override {
        Bind<CoroutineProviderService>().ToNewObject().CrossContext();
        Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
        if (_camera) Bind<FollowCameraController>().ToValue(_camera).CrossContext();
    }

private:
    std::shared_ptr<FollowCameraController> _camera;
};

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

// The models over an in-memory store, the routine service, the real camera
// rig and the shipped tutorial templates. Restart() ends the run as closing
// the app would (routines stop) and starts another on what was saved.
class TutorialTestWorld {
public:
    explicit TutorialTestWorld(engine::SettingsMap committed = {})
        : run(std::move(committed), TutorialConfigs()) {
        engine::Resources::SetRoot(UPTOWN_ASSETS);
        engine::Input::SetScreenSize({720, 1280});
        engine::Object* rig = engine::Templates::Instantiate("CameraRig");
        if (rig) {
            camera = std::static_pointer_cast<FollowCameraController>(
                rig->GetComponent<FollowCameraController>()->SharedFromThisBase());
        }
        BeginServices();
    }
    ~TutorialTestWorld() { services.reset(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return run.Get<T>();
    }
    std::shared_ptr<TutorialModel> Tutorial() { return run.Get<TutorialModel>(); }
    void Step(int frames = 1) { run.Step(frames); }
    // Steps until the predicate holds or `limit` frames have gone; the frames taken.
    template <class Pred>
    int StepUntil(Pred pred, int limit = 1200) {
        int frames = 0;
        while (!pred() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    TestUnit* SpawnPlayer(glm::vec3 at) {
        engine::Object* object = run.world.CreateObject("Player");
        object->transform().SetPosition(at);
        auto* unit = object->AddComponent<TestUnit>();
        unit->Type = eUnit::Player;
        Get<UnitsModel>()->Register(unit);
        return unit;
    }
    TutorialMarker* SpawnMarker(eTutorialMarkers type, glm::vec3 at) {
        engine::Object* object = run.world.CreateObject(std::string("Marker_") + ToString(type));
        object->transform().SetPosition(at);
        return object->AddComponent<TutorialMarker>(type);
    }
    // How many steps of the flow have been reported to analytics, in order.
    std::vector<std::string> ReportedSteps() const {
        std::vector<std::string> steps;
        for (const std::string& line : run.sink->Written()) {
            const auto at = line.find("\"step\":\"");
            if (line.find("\"event\":\"tutorial\"") == std::string::npos || at == std::string::npos)
                continue;
            const auto from = at + 8;
            steps.push_back(line.substr(from, line.find('"', from) - from));
        }
        return steps;
    }

    void Restart() {
        EndServices();
        run.Restart();
        BeginServices();
    }

    ModelTestWorld run;
    std::shared_ptr<FollowCameraController> camera;
    std::unique_ptr<TutorialServicesContext> services;

private:
    void BeginServices() {
        servicesView = run.world.CreateObject("TutorialServices");
        services = std::make_unique<TutorialServicesContext>(servicesView, camera);
        services->Start();
    }
    void EndServices() {
        services.reset();
        // As when the app closes: the routines of this run stop.
        if (servicesView) {
            servicesView->SetActive(false);
            engine::Object::Destroy(servicesView);
        }
        servicesView = nullptr;
    }

    engine::Object* servicesView = nullptr;
};

}  // namespace game::testing
