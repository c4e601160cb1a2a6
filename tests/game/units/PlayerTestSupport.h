#pragma once

#include "UnitsTestSupport.h"

#include "game/facilities/FacilityZone.h"
#include "game/model/MapsModel.h"
#include "game/model/TutorialModel.h"
#include "game/units/IInteractionZone.h"
#include "game/units/PlayerControlledUnit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraComponent.h"

#include <gtest/gtest.h>

namespace game::units_test {

// A zone of any kind that only reports: its tick routine waits until stopped.
class ReportingZone : public FacilityZone {
public:
    // Read on each AreaType call, so it can be set after the component has been added, as Zone
    // does.
    eFacilityZone kind = eFacilityZone::WakeUpTrigger;
    eFacilityZone AreaType() const override { return kind; }

protected:
    engine::Routine FacilityTickRoutine() override {
        while (true) co_await engine::NextFrame{};
    }
};

// An interaction that holds the unit for a number of frames.
class FramesInteraction : public IInteractionZone {
public:
    explicit FramesInteraction(int frames) : frames(frames) {}
    engine::Routine Interact(UnitModules unit) override {
        // Counted when the routine's body begins, while finished is counted after the last frame;
        // a routine stopped on the way leaves started one ahead. The body uses members after each
        // wait, so the object must outlive the routine. With zero frames it finishes without
        // waiting.
        ++started;
        received = unit;
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        ++finished;
    }
    int frames;
    int started = 0;
    int finished = 0;
    UnitModules received;
};

// The same as a scene component, which may be destroyed mid-scene.
class InteractionZoneComponent : public engine::Component, public IInteractionZone {
public:
    engine::Routine Interact(UnitModules) override {
        ++started;
        // Never returns by itself, so an interaction with this zone ends only by being stopped.
        // Each pass writes to the component, so the routine must not be resumed after the
        // component is gone.
        while (true) {
            ++frames;
            co_await engine::NextFrame{};
        }
    }
    int started = 0;
    int frames = 0;
};

// Configs of the model tests with spawn points of their own on the flats and the mansion.
inline std::shared_ptr<Configs> PlayerConfigs() {
    auto configs = testing::MakeConfigs();
    // The normal and first-visit points differ on both maps, so a test can tell from the position
    // which was used. Other maps, and the overview of the flats, keep the values of MakeConfigs.
    for (MapInfo& map : configs->Maps.Maps) {
        if (map.MapType == eMap::Flats) {
            map.PlayerSpawnPosition = {4, 0, -6};
            map.FirstPlayerSpawnPosition = {-3, 0, 2};
        }
        if (map.MapType == eMap::Mansion) {
            map.PlayerSpawnPosition = {8, 0, 8};
            map.FirstPlayerSpawnPosition = {-8, 0, 8};
            map.FirstTimeMapOverviewPosition = {0, 0, 20};
            map.FirstTimeMapOverviewZoom = 50;
        }
    }
    return configs;
}

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture() : w(PlayerConfigs()) {}

    void SetUp() override {
        ASSERT_NE(w.camera, nullptr);
        object =
            engine::Templates::Instantiate("Units/Player", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        unit = object->GetComponent<Unit>();
        brain = object->GetComponent<PlayerControlledUnit>();
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(brain, nullptr);
        // The unit starts in the frame after it is enabled, so its controllers are read after this
        // step.
        w.Step();
        ASSERT_TRUE(unit->IsStarted());
        move = unit->Controllers().Move.Get();
        animate = unit->Controllers().Animate.Get();
        objects = unit->Controllers().Objects.Get();
    }

    void LoadMap(eMap map) {
        // Model first, then signal: listeners that look the map up during the dispatch must find
        // the new one.
        w.Get<MapsModel>()->SetLoadedMap(map);
        w.Get<MapLoadedSignal>()->Dispatch(map);
    }
    // The direction stays in force until it is replaced, so a test has to send {0, 0} to stop the
    // player.
    void Stick(glm::vec2 direction) { w.joystick->direction = direction; }
    glm::vec3 Position() const { return object->transform().position(); }
    glm::vec3 ScreenPoint(glm::vec3 world) const {
        return w.camera->Camera()->camera().WorldToScreenPoint(world);
    }
    glm::vec3 LookPoint() const { return w.camera->GetCameraLookPoint(); }
    bool Bool(const char* name) const {
        return animate->Animator()->GetBool(engine::Animator::StringToHash(name));
    }
    int State() const {
        return animate->Animator()->GetInteger(engine::Animator::StringToHash("AnimatorState"));
    }
    // The size is given on the ground: its y becomes the depth along z, and the height is fixed at
    // 1. Size {4, 4} at z -3 covers z from -5 to -1. The box is a trigger, so it reports the
    // player without blocking the way.
    ReportingZone* Zone(glm::vec3 at, glm::vec2 size, eFacilityZone kind) {
        engine::Object* zone = w.world.CreateObject("Zone");
        zone->transform().SetPosition(at);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize({size.x, 1, size.y});
        box->SetTrigger(true);
        auto* reporting = zone->AddComponent<ReportingZone>();
        reporting->kind = kind;
        return reporting;
    }

    UnitsWorld w;
    engine::Object* object = nullptr;
    Unit* unit = nullptr;
    PlayerControlledUnit* brain = nullptr;
    UnitMove* move = nullptr;
    UnitAnimate* animate = nullptr;
    UnitObjects* objects = nullptr;
};

}  // namespace game::units_test
