/*
 * Checks where and for how long the tap effect of the System/ScreenTap template appears. A call to
 * Tap adds the effect as a child of the controller, and the tests find it there through Effect.
 * The last test also wires an InputService into the controller by hand, because a Tap without a
 * position needs the last touch.
 */
#include "game/input/ScreenTapController.h"

#include "InputTestSupport.h"
#include "game/input/InputService.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <unordered_map>

using namespace game;
using namespace game::testing;

namespace {

class ScreenTapControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        engine::Input::SetScreenSize({720, 1280});
        engine::InputSystem::Install(world);
        engine::Object* host = engine::Templates::Instantiate("System/ScreenTap");
        ASSERT_NE(host, nullptr);
        controller = host->GetComponent<ScreenTapController>();
        ASSERT_NE(controller, nullptr);
    }
    // Returns the first child, or null when there is none, so a test must clear an old effect
    // before it looks for a new one.
    engine::Object* Effect() const {
        auto& children = controller->transform().children();
        return children.empty() ? nullptr : children.front().get();
    }

    engine::World world;
    ScreenTapController* controller = nullptr;
};

TEST_F(ScreenTapControllerTest, EffectLandsOnThePixelAtAnyScreenSize) {
    for (glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1080, 2340)}) {
        // The size changes after the controller was built, so the position has to be worked out
        // from the current screen at each tap.
        engine::Input::SetScreenSize(screen);
        controller->Tap({200, 300});
        engine::Object* fx = Effect();
        ASSERT_NE(fx, nullptr);
        glm::vec2 center = fx->GetComponent<engine::RectTransform>()->ScreenCenter();
        EXPECT_NEAR(center.x, 200, 1e-3);
        EXPECT_NEAR(center.y, 300, 1e-3);
        engine::Object::Destroy(fx);
        // The step lets the destruction take effect; otherwise Effect could return the old object
        // in the next pass.
        world.Step(FRAME);
    }
}

TEST_F(ScreenTapControllerTest, EffectRemovesItselfAfterOneSecondOfGameTime) {
    engine::Time::SetTimeScale(0.5f);
    controller->Tap({100, 100});
    ASSERT_NE(Effect(), nullptr);
    // At half speed 118 frames are 118 / 60 * 0.5 = 0.983 s, and four more make 1.017 s, so the
    // two checks lie on either side of one second.
    for (int i = 0; i < 118; ++i) world.Step(FRAME);  // 0.98 s of game time
    EXPECT_NE(Effect(), nullptr);
    for (int i = 0; i < 4; ++i) world.Step(FRAME);
    EXPECT_EQ(Effect(), nullptr);
    // The time scale is global and would carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenTapControllerTest, TapWithoutPositionUsesTheLastTouch) {
    auto* service = world.CreateObject("Input")->AddComponent<InputService>();
    std::unordered_map<std::type_index, std::shared_ptr<engine::Binding>> bindings;
    auto binding = std::make_shared<engine::Binding>();
    binding->instance = std::static_pointer_cast<InputService>(service->SharedFromThisBase());
    bindings[typeid(InputService)] = binding;
    // The injector is given the address of the map, so the map is declared first and outlives it.
    engine::Injector injector(&bindings);
    controller->Inject(injector);

    Down(0, {500, 700});
    // The queued press reaches the InputService only during this step, so Tap has to come after
    // it.
    world.Step(FRAME);
    controller->Tap();
    ASSERT_NE(Effect(), nullptr);
    glm::vec2 center = Effect()->GetComponent<engine::RectTransform>()->ScreenCenter();
    EXPECT_NEAR(center.x, 500, 1e-3);
    EXPECT_NEAR(center.y, 700, 1e-3);
}

}  // namespace
