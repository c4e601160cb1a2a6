/*
 * Gives unit tests a small running game: a world with physics, tweens and a camera rig, a binding
 * context over an in-memory store, and a joystick that tests steer by hand. UnitsWorld builds all
 * of it in its constructor, and tests then advance time with Step or StepSeconds. MakeUnit
 * assembles a unit in code inside such a world and returns UnitParts, a bundle of direct pointers
 * to its components. Those pointers refer to objects made in the world, so a bundle must not be
 * used after its world is gone.
 */
#pragma once

#include "game/model/ModelTestWorld.h"

#include "game/core/Signals.h"
#include "game/camera/FollowCameraController.h"
#include "game/input/IJoystick.h"
#include "game/units/AUnitBrain.h"
#include "game/units/AiNPCUnit.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitCharacterMove.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitObjects.h"
#include "game/units/UnitStats.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game::units_test {

// Length of one simulated frame in seconds, so 60 steps make one second.
constexpr double FRAME = 1.0 / 60.0;

// Tests write to the direction field, and the axis getters read it live, so a change is seen on
// the next read. It never reports a tap and stays visible.
class FakeJoystick : public IJoystick {
public:
    bool IsTap() override { return false; }
    float Horizontal() const override { return direction.x; }
    float Vertical() const override { return direction.y; }
    glm::vec2 Direction() const override { return direction; }
    bool Visible() const override { return true; }
    glm::vec2 FastDirection() override { return {}; }
    void SetCamera(engine::CameraComponent*) override {}

    glm::vec2 direction{0.0f};
};

// The models' bindings plus what the units take from the game scene: the
// stick, the follow camera and the follow-reset signal.
class UnitsTestContext : public testing::ModelTestContext {
public:
    UnitsTestContext(engine::Object* view, std::shared_ptr<engine::ISettingsStore> store,
                     std::shared_ptr<Configs> configs, std::shared_ptr<engine::AnalyticsSink> sink,
                     std::shared_ptr<IOverlaySpawner> overlay, std::shared_ptr<IJoystick> joystick,
                     std::shared_ptr<FollowCameraController> camera)
        : ModelTestContext(view, std::move(store), std::move(configs), std::move(sink),
                           std::move(overlay)),
          _joystick(std::move(joystick)),
          _camera(std::move(camera)) {}

protected:
    // The base bindings go in first and the unit ones are added on top. The two values come from
    // members, so this has to run after construction is complete, which is why UnitsWorld calls
    // Start separately.
    void MapBindings() override {
        ModelTestContext::MapBindings();
        Bind<IJoystick>().ToValue(_joystick).CrossContext();
        Bind<FollowCameraController>().ToValue(_camera).CrossContext();
        Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
    }

private:
    std::shared_ptr<IJoystick> _joystick;
    std::shared_ptr<FollowCameraController> _camera;
};

// A World with physics and tweens, the camera rig, the models over an
// in-memory store and a fake stick.
class UnitsWorld {
public:
    explicit UnitsWorld(std::shared_ptr<Configs> configs = testing::MakeConfigs())
        : configs(std::move(configs)) {
        // Climbs three levels from this header's folder, tests/game/units, to the assets folder
        // beside tests. Moving the header means changing this path.
        engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() /
                                   "../../../assets");
        engine::Input::SetScreenSize({720, 1280});
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::PhysicsWorld::Install(world);
        engine::TweenManager::Install(world);
        rig = engine::Templates::Instantiate("CameraRig");
        camera = rig ? rig->GetComponent<FollowCameraController>() : nullptr;
        store = std::make_shared<engine::MemorySettingsStore>();
        sink = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
        sink->Start();
        overlay = std::make_shared<testing::TestOverlay>();
        joystick = std::make_shared<FakeJoystick>();
        // Stays empty when the rig or its controller could not be found, and the context is then
        // given an empty pointer.
        std::shared_ptr<FollowCameraController> cameraShared;
        if (camera)
            cameraShared =
                std::static_pointer_cast<FollowCameraController>(camera->SharedFromThisBase());
        // The qualified this->configs is needed here: the plain name means the constructor
        // parameter, which was moved from in the initialiser list and is now empty.
        context = std::make_unique<UnitsTestContext>(world.CreateObject("MainContext"), store,
                                                     this->configs, sink, overlay, joystick,
                                                     cameraShared);
        context->Start();
        // The results are dropped on purpose. Asking for both models here has them resolved before
        // any test code runs.
        Get<MapsModel>();
        Get<TutorialModel>();
    }
    ~UnitsWorld() {
        // The context goes first, while the world that holds its MainContext object and the
        // services it was given still exist. Declaring it as the last member gives the same order,
        // and the explicit reset keeps that true if members are moved.
        context.reset();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        // Goes through the context, so it can be used only after the constructor has created it.
        return context->GetInstance<T>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(FRAME);
            // The store commits after every world step, so changes made during a frame are
            // committed before the next one begins. A frame count of zero or less does nothing.
            store->CommitFrame();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives about 6 + 0.5, cut to 6.
    // Without it a quotient of 5.9999 would lose a frame. 0.02 s is 1.2 frames and runs as 1.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME + 0.5)); }

    // Declared first and so destroyed last, after the members that refer to things inside it.
    engine::World world;
    std::shared_ptr<Configs> configs;
    engine::Object* rig = nullptr;
    // A borrowed pointer into the rig, null if the rig did not load or has no such component.
    FollowCameraController* camera = nullptr;
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::AnalyticsSink> sink;
    std::shared_ptr<testing::TestOverlay> overlay;
    std::shared_ptr<FakeJoystick> joystick;
    std::unique_ptr<UnitsTestContext> context;
};

// A unit put together in code: Unit, brain, move module, animation (over an
// Animator on a "Model" child), stats and a fork prop.
struct UnitParts {
    // These pointers are borrowed. Copying the struct copies only the pointers, and nothing here
    // deletes the unit.
    engine::Object* object = nullptr;
    Unit* unit = nullptr;
    AUnitBrain* brain = nullptr;
    UnitMove* move = nullptr;
    UnitAnimate* animate = nullptr;
    UnitStats* stats = nullptr;
    UnitObjects* objects = nullptr;
    engine::Animator* animator = nullptr;
    // This and the next two stay null unless MakeUnit was asked for a character, so check them
    // before use in plain-unit tests.
    engine::CharacterController* controller = nullptr;
    engine::Collider* standIn = nullptr;
    engine::Rigidbody* body = nullptr;

    int State() const {
        return animator->GetInteger(engine::Animator::StringToHash("AnimatorState"));
    }
    float WalkSpeed() const {
        return animator->GetFloat(engine::Animator::StringToHash("WalkSpeed"));
    }
    // Takes the parameter's plain name and hashes it on each call, as the two readers above do
    // with their fixed names.
    bool Bool(const char* name) const {
        return animator->GetBool(engine::Animator::StringToHash(name));
    }
    glm::vec3 Position() const { return object->transform().position(); }
};

// With `character` the unit walks through a character controller, with a
// trigger capsule on a dynamic body as the stand-in collider.
template <class Brain = AiNPCUnit>
UnitParts MakeUnit(engine::World& world, glm::vec3 at, eUnit type = eUnit::NPC,
                   bool character = false) {
    UnitParts p;
    p.object = world.CreateObject("Unit");
    // Kept inactive while components are added one by one. The activation at the end brings the
    // unit up with its siblings, model and fork already in place.
    p.object->SetActive(false);
    p.object->transform().SetPosition(at);
    engine::Object* model = world.CreateObject("Model", &p.object->transform());
    p.animator = model->AddComponent<engine::Animator>();
    engine::Object* fork = world.CreateObject("Fork", &p.object->transform());
    p.unit = p.object->AddComponent<Unit>();
    p.unit->SetUnitType(type);
    p.brain = p.object->AddComponent<Brain>();
    if (character) {
        // Both branches fill the same move pointer, so tests can drive either kind of unit through
        // UnitMove.
        p.move = p.object->AddComponent<UnitCharacterMove>();
        p.controller = p.object->AddComponent<engine::CharacterController>();
        p.controller->SetRadius(0.35f);
        auto* capsule = p.object->AddComponent<engine::CapsuleCollider>();
        // As a trigger, the capsule reports overlaps without pushing against what the controller
        // walks into.
        capsule->SetTrigger(true);
        p.standIn = capsule;
        p.body = p.object->AddComponent<engine::Rigidbody>();
        // Keeps physics from turning the body, so its heading is left to the unit's own code.
        p.body->SetFixedRotation(true);
    } else {
        p.move = p.object->AddComponent<UnitMove>();
    }
    p.animate = p.object->AddComponent<UnitAnimate>();
    p.stats = p.object->AddComponent<UnitStats>();
    p.objects = p.object->AddComponent<UnitObjects>();
    // UnitObjects reads its props from files only; code-built units set them through the file path.
    nlohmann::json fields = {{"Fork", "#fork"}};
    engine::LoadContext ctx;
    // The key is the reference in the field data without its leading #, and it must match for the
    // fork to be found.
    ctx.ids["fork"] = fork;
    engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("UnitObjects"), *p.objects,
                                 fields, ctx);
    // Apply may leave references to be settled later. Running the fixups completes them, and it
    // has to happen before activation so the unit wakes with its fork set.
    for (auto& fix : ctx.fixups) fix();
    p.object->SetActive(true);
    return p;
}

}  // namespace game::units_test
