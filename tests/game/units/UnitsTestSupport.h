#pragma once

#include "game/camera/FollowCameraController.h"
#include "game/core/Signals.h"
#include "game/input/IJoystick.h"
#include "game/units/AUnitBrain.h"
#include "game/units/AiNPCUnit.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimate.h"
#include "game/units/UnitCharacterMove.h"
#include "game/units/UnitMove.h"
#include "game/units/UnitObjects.h"
#include "game/units/UnitStats.h"
#include "support/GameTestWorld.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Templates.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include <memory>
#include <string>

namespace game::units_test {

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

// Physics and tweens, the shipped camera rig (placed before the contexts, as
// in a scene), the models over an in-memory store and what the units take
// from the game scene: a fake stick, the follow camera and the follow-reset
// signal.
class UnitsWorld : public testing::GameTestWorld {
public:
    explicit UnitsWorld(std::shared_ptr<Configs> configs = testing::MakeConfigs())
        : GameTestWorld(Options(this, std::move(configs))) {
        rig = engine::Templates::Instantiate("CameraRig");
        camera = rig ? rig->GetComponent<FollowCameraController>() : nullptr;
        Start();
    }

    engine::Object* rig = nullptr;
    FollowCameraController* camera = nullptr;
    std::shared_ptr<FakeJoystick> joystick = std::make_shared<FakeJoystick>();

private:
    static testing::GameTestOptions Options(UnitsWorld* self, std::shared_ptr<Configs> configs) {
        testing::GameTestOptions options;
        options.logLevel = engine::LogLevel::Warning;
        options.physics = true;
        options.tweens = true;
        options.configs = std::move(configs);
        options.bind = [self](engine::Context& c) { self->BindUnitServices(c); };
        options.start = false;
        return options;
    }
    void BindUnitServices(engine::Context& c) {
        std::shared_ptr<FollowCameraController> shared;
        if (camera)
            shared = std::static_pointer_cast<FollowCameraController>(camera->SharedFromThisBase());
        c.Bind<IJoystick>().ToValue(joystick).CrossContext();
        c.Bind<FollowCameraController>().ToValue(shared).CrossContext();
        c.Bind<PlayerFollowResetSignal>().ToSingleton().CrossContext();
    }
};

// A unit put together in code: Unit, brain, move module, animation (over an
// Animator on a "Model" child), stats and a fork prop.
struct UnitParts {
    engine::Object* object = nullptr;
    Unit* unit = nullptr;
    AUnitBrain* brain = nullptr;
    UnitMove* move = nullptr;
    UnitAnimate* animate = nullptr;
    UnitStats* stats = nullptr;
    UnitObjects* objects = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::Collider* standIn = nullptr;
    engine::Rigidbody* body = nullptr;

    int State() const {
        return animator->GetInteger(engine::Animator::StringToHash("AnimatorState"));
    }
    float WalkSpeed() const {
        return animator->GetFloat(engine::Animator::StringToHash("WalkSpeed"));
    }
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
    p.object->SetActive(false);
    p.object->transform().SetPosition(at);
    engine::Object* model = world.CreateObject("Model", &p.object->transform());
    p.animator = model->AddComponent<engine::Animator>();
    engine::Object* fork = world.CreateObject("Fork", &p.object->transform());
    p.unit = p.object->AddComponent<Unit>();
    p.unit->SetUnitType(type);
    p.brain = p.object->AddComponent<Brain>();
    if (character) {
        p.move = p.object->AddComponent<UnitCharacterMove>();
        p.controller = p.object->AddComponent<engine::CharacterController>();
        p.controller->SetRadius(0.35f);
        auto* capsule = p.object->AddComponent<engine::CapsuleCollider>();
        capsule->SetTrigger(true);
        p.standIn = capsule;
        p.body = p.object->AddComponent<engine::Rigidbody>();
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
    ctx.ids["fork"] = fork;
    engine::FieldRegistry::Apply(*engine::FieldRegistry::Get().Find("UnitObjects"), *p.objects,
                                 fields, ctx);
    for (auto& fix : ctx.fixups) fix();
    p.object->SetActive(true);
    return p;
}

}  // namespace game::units_test
