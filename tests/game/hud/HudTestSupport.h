#pragma once

#include "game/core/Signals.h"
#include "support/GameTestWorld.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game::testing {

// The models over an in-memory store, the new-map button signal the HUD and
// the signs listen to, and a screen canvas to put views on.
class HudTestWorld : public GameTestWorld {
public:
    explicit HudTestWorld(std::shared_ptr<Configs> configs = MakeConfigs())
        : GameTestWorld(Options(std::move(configs))) {
        canvas = world.CreateObject("HUD");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->Stretch();
    }

    std::shared_ptr<PlayerEnterenNewMapButtonSignal> NewMapButtonSignal() {
        return Get<PlayerEnterenNewMapButtonSignal>();
    }

    // A UI object under the parent (the canvas by default).
    engine::Object* UiObject(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object* obj = world.CreateObject(name, &(parent ? parent : canvas)->transform());
        obj->AddComponent<engine::RectTransform>();
        return obj;
    }
    engine::UILabel* Label(const std::string& name, engine::Object* parent = nullptr) {
        return UiObject(name, parent)->AddComponent<engine::UILabel>();
    }

    // Builds objects from inline JSON as a scene file would ("#id" references,
    // component fields), under the parent (the canvas by default); bad data
    // fails the test.
    engine::Object* Build(const nlohmann::json& data, engine::Object* parent = nullptr) {
        try {
            return GameTestWorld::Build(data, &(parent ? parent : canvas)->transform());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return nullptr;
        }
    }
    engine::Object* Find(engine::Object* root, const char* path) const {
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    template <class T>
    T* FindComponent(engine::Object* root, const char* path) const {
        engine::Object* obj = Find(root, path);
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    engine::Object* canvas = nullptr;

private:
    static GameTestOptions Options(std::shared_ptr<Configs> configs) {
        GameTestOptions options;
        options.seed = 7;
        options.logLevel = engine::LogLevel::Warning;
        options.configs = std::move(configs);
        options.bind = [](engine::Context& c) {
            c.Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
        };
        return options;
    }
};

}  // namespace game::testing
