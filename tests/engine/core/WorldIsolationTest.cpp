/*
 * Runs a table of cases that each leave process-wide state behind in one World, destroy it, and
 * then look for leftovers with a second World alive. The first World's end is what has to clear
 * static state such as Input, Application, DisplaySettings, Injector and RenderSystem. Warnings
 * logged while the first World lives and dies are collected, so a binding that had to be cleared
 * is also seen to be reported. The cases share a few locals, which carry pointers and flags from
 * the leaving half to the checking half.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/inject/Context.h"
#include "engine/input/Input.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Model {};
class HoldSignal : public Signal<> {};
// Execute retains the command and nothing here ends that, so its sequence stays running, and the
// injected pointer keeps the Model alive with it.
class HoldForever : public Command {
public:
    std::shared_ptr<Model> model;
    void Inject(Injector& i) override { i.Into(model); }
    void Execute() override { Retain(); }
};

class ModelContext : public Context {
public:
    using Context::Context;

protected:
    // Model is bound across contexts, which puts its binding beyond this context's own; the signal
    // stays local. Dispatching HoldSignal starts HoldForever as a sequence.
    void MapBindings() override {
        Bind<Model>().ToSingleton().CrossContext();
        Bind<HoldSignal>().ToSingleton();
        commandBinder().Bind<HoldSignal>().To<HoldForever>().InSequence();
    }
};

// The caller owns the context while the World owns its Root object, so the context can outlive the
// World it was started in.
std::unique_ptr<ModelContext> StartContext(World& world) {
    auto ctx =
        std::make_unique<ModelContext>(world.CreateObject("Root"), ManualMapping | ManualLaunch);
    ctx->Start();
    return ctx;
}

}  // namespace

// Each case leaves something in a World that is then thrown away; the next
// World must not see it.
TEST(WorldIsolationTest, DestroyingAWorldLeavesNothingForTheNext) {
    // Declared ahead of the table because the lambdas capture them by reference. The owner is used
    // just for its address, as the key the handlers are added under.
    int owner = 0;
    bool called = false;
    std::unique_ptr<ModelContext> keptContext;
    std::weak_ptr<Model> heldModel;
    struct Case {
        const char* name;
        std::function<void(World&)> leave;
        std::function<void()> expectClean;
    } cases[] = {
        {"touches, keys and the screen size",
         [](World&) {
             Input::PointerDown(1, {5, 5});
             Input::KeyDown("W");
             Input::SetScreenSize({100, 100});
         },
         [] {
             EXPECT_EQ(Input::touchCount(), 0);
             EXPECT_FALSE(Input::GetKey("W"));
             EXPECT_EQ(Input::screenSize(), glm::vec2(720, 1280));
         }},
        {"app event handlers never removed",
         [&](World&) {
             Application::focusChanged().Add(&owner, [&](bool) { called = true; });
             Application::quitting().Add(&owner, [&] { called = true; });
         },
         [&] {
             Application::focusChanged().Raise(false);
             // Both events are raised with the second World alive; a handler left from the first
             // would set the flag.
             Application::quitting().Raise();
             EXPECT_FALSE(called);
             EXPECT_EQ(Application::focusChanged().Count(), 0u);
         }},
        {"display settings",
         [](World&) {
             DisplaySettings::SetVSync(false);
             DisplaySettings::SetTargetFrameRate(30);
         },
         [] {
             EXPECT_TRUE(DisplaySettings::vSync());
             EXPECT_EQ(DisplaySettings::targetFrameRate(), -1);
         }},
        {"the bindings of a context kept past its World",
         [&](World& world) { keptContext = StartContext(world); },
         [&] {
             EXPECT_EQ(Injector::Global().Get<Model>(), nullptr);
             EXPECT_TRUE(Injector::CrossContext().empty());
         }},
        {"a command sequence held forever",
         [&](World& world) {
             auto ctx = StartContext(world);
             // A weak pointer, so the test does not keep the Model alive itself. The context goes
             // at the end of this lambda, before its World, which leaves the running sequence as
             // the holder to be cleared.
             heldModel = ctx->GetInstance<Model>();
             ctx->GetInstance<HoldSignal>()->Dispatch();
         },
         [&] {
             EXPECT_TRUE(heldModel.expired());
             EXPECT_EQ(CommandSequence::RunningCount(), 0u);
         }},
        {"the camera of the last frame drawn",
         [](World& world) {
             RenderSystem::Install(world, std::make_unique<NullRenderDevice>());
             world.CreateObject("Camera")->AddComponent<CameraComponent>();
             // The step draws a frame, giving the render system a main camera to remember.
             world.Step(1.0 / 60.0);
         },
         [] {
             EXPECT_EQ(RenderSystem::MainCamera(), nullptr);
             // The current World is now the second one, which has no camera, so a world-space
             // canvas must find none and Root must return false.
             Object* obj = World::Current().CreateObject("WorldCanvas");
             obj->AddComponent<RectTransform>();
             auto* canvas = obj->AddComponent<Canvas>();
             canvas->renderMode = CanvasRenderMode::WorldSpace;
             UIRect rect;
             UIMap map;
             EXPECT_EQ(canvas->camera(), nullptr);
             EXPECT_FALSE(canvas->Root(rect, map));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        // The sink stays in place through the first World's destruction, because the warning comes
        // from there. It refers to a local of this loop pass, so it is taken out before that local
        // ends.
        Log::SetSink([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
        {
            World first;
            c.leave(first);
        }
        Log::SetSink(nullptr);
        World next;
        c.expectClean();
        // Set by just the kept-context case and reset below, so later cases skip this. The size is
        // asserted first because warnings[0] needs an element.
        if (keptContext) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("cross-context binding left behind"), std::string::npos);
            keptContext.reset();  // after its World: lets go of nothing but its own
        }
    }
}
