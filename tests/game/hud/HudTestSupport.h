#pragma once

#include "game/core/Signals.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/model/ModelTestWorld.h"
#include "game/ui/UiTestSupport.h"

#include <memory>
#include <string>

namespace game::testing {

// The signals the HUD and the signs listen to that the model context leaves out.
class HudSignalsContext : public engine::Context {
public:
    explicit HudSignalsContext(engine::Object* view)
        : engine::Context(view, engine::ManualMapping | engine::ManualLaunch) {}

protected:
    void MapBindings() override {
        Bind<PlayerEnterenNewMapButtonSignal>().ToSingleton().CrossContext();
    }
};

// The models over an in-memory store, the HUD's extra signals and a screen
// canvas to put views on, stepped at 1/60 s.
class HudTestWorld : public ModelTestWorld {
public:
    explicit HudTestWorld(std::shared_ptr<Configs> configs = MakeConfigs())
        : ModelTestWorld({}, std::move(configs)) {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Random::Seed(7);
        engine::Input::SetScreenSize({720, 1280});
        signals = std::make_unique<HudSignalsContext>(world.CreateObject("HudSignals"));
        signals->Start();
        canvas = world.CreateObject("HUD");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->Stretch();
    }
    ~HudTestWorld() {
        engine::Time::SetTimeScale(1.0f);
        signals.reset();
    }

    std::shared_ptr<PlayerEnterenNewMapButtonSignal> NewMapButtonSignal() {
        return signals->GetInstance<PlayerEnterenNewMapButtonSignal>();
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
    // component fields), under the parent (the canvas by default).
    engine::Object* Build(const nlohmann::json& data, engine::Object* parent = nullptr) {
        world.SuspendLifecycle();
        engine::LoadContext ctx;
        ctx.file = "test";
        engine::Object* obj = nullptr;
        try {
            obj = engine::ObjectReader::ReadObject(data, &(parent ? parent : canvas)->transform(),
                                                   nullptr, ctx, "");
            engine::ObjectReader::ResolveFixups(ctx);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        world.ResumeLifecycle();
        if (obj) world.RunCreation(*obj);
        return obj;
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

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::unique_ptr<HudSignalsContext> signals;
    engine::Object* canvas = nullptr;
};

}  // namespace game::testing
