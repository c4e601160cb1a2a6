/*
 * Gives the beggar tests a small running game: a World with physics and tweens, a started context
 * with the models, and templates written to a temporary folder. BeggarWorld sets these up in its
 * constructor, after which a test adds objects and advances time through Step or StepSeconds.
 * Resources root, template cache and random seed are shared beyond one instance, so each
 * construction sets them anew.
 */
#pragma once

#include "game/model/ModelTestWorld.h"
#include "support/TempDir.h"

#include "game/core/Signals.h"
#include "game/units/AiHomelessNPCUnit.h"
#include "game/units/Unit.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>

namespace game::beggar_test {

constexpr double FRAME = 1.0 / 60.0;

// The models and the processing signal, as the game context binds them.
class BeggarTestContext : public testing::ModelTestContext {
public:
    using ModelTestContext::ModelTestContext;

protected:
    void MapBindings() override {
        ModelTestContext::MapBindings();
    }
};

// Plain NPCs (walking 1.5 m/s) and a begging unit with an animator and a
// sign prop, in a content folder of the test's own.
inline void WriteTestTemplates(const testing_support::TempDir& dir) {
    // The file name and the object's name are the same, which lets a test tell from an object
    // which template it came from.
    for (const char* name : {"NpcA", "NpcB", "NpcC"}) {
        dir.Write(std::string("Templates/") + name + ".json", std::string(R"({"name": ")") + name + R"(",
          "components": [{"type": "Unit", "UnitType": "NPC"}, {"type": "AiHomelessNPCUnit"}, {"type": "UnitMove"},
                         {"type": "UnitAnimate"}, {"type": "UnitStats", "Speed": 5}]})");
    }
    // The "#" strings refer to the ids of the children below. Tests also look the sign up by the
    // path Props/Sign, so those two names matter.
    dir.Write("Templates/Beggar.json", R"({"name": "Beggar",
      "components": [{"type": "Unit", "UnitType": "Player", "Modules": {"Objects": "#objects"}}, {"type": "UnitMove"},
                     {"type": "UnitAnimate", "Animator": "#model"}, {"type": "UnitStats"}],
      "children": [{"name": "Model", "id": "model", "components": [{"type": "Animator"}]},
                   {"name": "Props", "id": "objects", "components": [{"type": "UnitObjects", "HomelessSign": "#sign"}],
                    "children": [{"name": "Sign", "id": "sign"}]}]})");
}

// A World with physics and tweens and the models over an in-memory store,
// reading templates from a temporary content folder.
class BeggarWorld {
public:
    explicit BeggarWorld(std::shared_ptr<Configs> configs = testing::MakeConfigs()) {
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Seed(7);
        WriteTestTemplates(assets);
        engine::Resources::SetRoot(assets.path());
        // The cache outlives a world, so templates read from another test's folder are dropped
        // before the first Instantiate.
        engine::Templates::ClearCache();
        engine::PhysicsWorld::Install(world);
        engine::TweenManager::Install(world);
        store = std::make_shared<engine::MemorySettingsStore>();
        sink = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
        overlay = std::make_shared<testing::TestOverlay>();
        context = std::make_unique<BeggarTestContext>(world.CreateObject("MainContext"), store, std::move(configs),
                                                      sink, overlay);
        context->Start();
        Get<MapsModel>();
    }
    ~BeggarWorld() {
        // The context goes first, while the world, store and overlay it was given still exist.
        context.reset();
        engine::Templates::ClearCache();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return context->GetInstance<T>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(FRAME);
            // Committed after the step, so that what the frame wrote to the store is included.
            store->CommitFrame();
        }
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
    // lands just under a whole number.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FRAME + 0.5)); }
    engine::Object* Point(const std::string& name, const glm::vec3& at) {
        engine::Object* obj = world.CreateObject(name);
        obj->transform().SetPosition(at);
        return obj;
    }

    // Members are destroyed in reverse order, so the folder outlasts the world that reads from it.
    testing_support::TempDir assets;
    engine::World world;
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::AnalyticsSink> sink;
    std::shared_ptr<testing::TestOverlay> overlay;
    std::unique_ptr<BeggarTestContext> context;
};

}  // namespace game::beggar_test
