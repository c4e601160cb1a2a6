/*
 * Exercises the press animation and the click callback of a button built by hand in a bare world.
 * Touches are queued on the input system and are handled when the world steps, so a press or
 * release shows its effect only after Step. Tests of the callback alone raise onClick directly and
 * need no frames.
 */
#include "game/ui/buttons/UIBasicButton.h"
#include "game/ui/buttons/UIButtonAnimator.h"

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {
namespace {

using Kind = engine::InputSystem::QueuedEvent::Kind;

class ScreenButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallUi(world);
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        buttonObject = world.CreateObject("Button", &canvas->transform());
        auto* rt = buttonObject->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {400, 120};
        buttonObject->AddComponent<engine::UIImage>();
        button = buttonObject->AddComponent<engine::UIButton>();
        animator = buttonObject->AddComponent<UIButtonAnimator>();
        basic = buttonObject->AddComponent<UIBasicButton>();
    }
    // The time scale is global, so a test that pauses must not leave it at zero for the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Press() { engine::InputSystem::Current()->Queue({Kind::Down, 0, kCenter, {}}); }
    void Release() { engine::InputSystem::Current()->Queue({Kind::Up, 0, kCenter, {}}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    float Scale() const { return buttonObject->transform().localScale().x; }

    // Press and release share this point over the 400 by 120 button, so that the pair counts as a
    // click.
    static constexpr glm::vec2 kCenter{360, 640};
    engine::World world;
    engine::Object* buttonObject = nullptr;
    engine::UIButton* button = nullptr;
    UIButtonAnimator* animator = nullptr;
    UIBasicButton* basic = nullptr;
};

TEST_F(ScreenButtonsTest, APressShrinksTheButtonAndReleaseSpringsItBackEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    Press();
    Step();
    EXPECT_TRUE(animator->Pressed());
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), 0.95f);
    Step(4);  // 0.075 s in all
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
    Release();
    Step(5);
    EXPECT_FALSE(animator->Pressed());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ScreenButtonsTest, AReleaseDuringThePressCompletesThePressFirst) {
    Press();
    Step();
    Release();
    Step();
    // The shrink jumped to its end, and the way back has just begun.
    EXPECT_GT(Scale(), 0.95f);
    EXPECT_LT(Scale(), 1.0f);
    Step(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ScreenButtonsTest, ADisabledButtonDoesNotShrinkOrClick) {
    int clicks = 0;
    basic->SetCallback([&] { ++clicks; });
    // One call switches off both the engine button and the animator.
    basic->SetInteractivity(false);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(animator->AnimationsActive());
    Press();
    Step(3);
    Release();
    Step(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(clicks, 0);

    // The callback set before disabling is still in place, so enabling is enough to make the next
    // tap count.
    basic->SetInteractivity(true);
    Press();
    Step();
    Release();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenButtonsTest, EachClickRunsTheCallbackWhichMayClearItself) {
    int clicks = 0;
    basic->SetCallback([&] {
        ++clicks;
        // Clears the stored function from inside its own run, so the second raise finds nothing to
        // call.
        basic->SetCallback(nullptr);
    });
    button->onClick.Raise();
    button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(basic->HasCallback());
}

TEST_F(ScreenButtonsTest, AButtonListensOnlyWhileEnabled) {
    int clicks = 0;
    basic->SetCallback([&] { ++clicks; });
    // Disabling drops the click listener but keeps the callback. Of the two raises only the one
    // after enabling is counted.
    basic->SetEnabled(false);
    button->onClick.Raise();
    basic->SetEnabled(true);
    button->onClick.Raise();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::testing
