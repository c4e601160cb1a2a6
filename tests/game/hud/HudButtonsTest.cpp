/*
 * Tests three small interface components on objects built from JSON or directly in code: a button
 * bar that slides away while input is blocked, an upgrade button that shows price, level and
 * availability, and a sign that turns with the camera. The bar and the sign change over frames, so
 * their tests step the world between checks. The upgrade button is set through its methods and
 * read back at once, without a step.
 */
#include "game/ui/buttons/UIButtonAnimator.h"
#include "game/ui/hud/UIButtonsHider.h"
#include "game/ui/hud/UIUpgradeButton.h"
#include "game/ui/overlay/UiOverlayInputBlockerController.h"
#include "game/ui/world/UICanvasToCamera.h"

#include "engine/render/CameraComponent.h"
#include "engine/ui/Button.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

using nlohmann::json;

TEST(UIButtonsHiderTest, BarSlidesDownByItsHeightWhileInputIsBlocked) {
    HudTestWorld hud;
    engine::Object* overlay = hud.Build(
        json{{"name", "Overlay"},
             {"components",
              {{{"type", "UiOverlayInputBlockerController"}, {"InputBlocker", "#blocker"}}}},
             {"children", {{{"name", "Blocker"}, {"id", "blocker"}, {"active", false}}}}},
        hud.world.CreateObject("System"));
    auto* blocker = overlay->GetComponent<UiOverlayInputBlockerController>();
    // The context needs a shared pointer, so the one that already owns the component is used and
    // cast back to its type. A new shared pointer made from the raw one would delete the component
    // a second time.
    auto shared =
        std::static_pointer_cast<UiOverlayInputBlockerController>(blocker->SharedFromThisBase());
    // Bound across contexts so that the bar, which is not part of this context, can find the
    // blocker. This is done before the bar is built, so the binding is there when the bar looks
    // for it.
    hud.AddContext("Overlay", [shared](engine::Context& c) {
        c.Bind<UiOverlayInputBlockerController>().ToValue(shared).CrossContext();
    });
    engine::Object* bar = hud.Build(json{{"name", "Buttons"},
                                         {"components",
                                          {{{"type", "RectTransform"},
                                            {"AnchorMin", {0, 1}},
                                            {"AnchorMax", {1, 1}},
                                            {"Pivot", {0.5, 1}},
                                            {"Size", {0, 180}}},
                                           {{"type", "UIButtonsHider"}}}}});
    auto* rect = bar->GetComponent<engine::RectTransform>();
    // Gives the bar a first frame at its resting place before the block begins.
    hud.Step();
    blocker->Block();
    // A quarter of a second falls inside the slide, so the bar must be strictly between 0 and its
    // height of 180. This tells a gradual move from a jump.
    hud.StepSeconds(0.25);
    EXPECT_GT(rect->anchoredPosition.y, 0.0f);
    EXPECT_LT(rect->anchoredPosition.y, 180.0f);
    hud.StepSeconds(0.3);
    // After 0.55 s in all the slide is over and the offset equals the bar's height exactly.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 180.0f);
    blocker->Unblock();
    hud.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.0f);
}

TEST(UIUpgradeButtonTest, ShowsPriceLevelAndItsInteractivity) {
    HudTestWorld hud;
    engine::Object* root =
        hud.Build(json{{"name", "Buy"},
                       {"components",
                        {{{"type", "RectTransform"}},
                         {{"type", "Image"}},
                         {{"type", "Button"}},
                         {{"type", "UIButtonAnimator"}},
                         {{"type", "UIUpgradeButton"},
                          {"Level", "#level"},
                          {"Price", "#price"},
                          {"ActiveState", "#on"},
                          {"DisabledState", "#off"}}}},
                       {"children",
                        {{{"name", "Level"},
                          {"id", "level"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}},
                         {{"name", "Price"},
                          {"id", "price"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}},
                         {{"name", "On"}, {"id", "on"}},
                         {{"name", "Off"}, {"id", "off"}}}}});
    auto* button = root->GetComponent<UIUpgradeButton>();
    // 12345 is shortened to thousands with one decimal, which gives 12.3K.
    button->SetPrice(12345);
    button->SetLevel(7);
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(root, "Price")->text, "12.3K");
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(root, "Level")->text, "LVL 7");
    // One call has to change four things together: the button's own flag, its animations and the
    // two state objects, of which exactly one may be active.
    button->SetInteractivity(false);
    EXPECT_FALSE(root->GetComponent<engine::UIButton>()->interactable);
    EXPECT_FALSE(root->GetComponent<UIButtonAnimator>()->AnimationsActive());
    EXPECT_FALSE(hud.Find(root, "On")->activeSelf());
    EXPECT_TRUE(hud.Find(root, "Off")->activeSelf());
    button->SetInteractivity(true);
    EXPECT_TRUE(root->GetComponent<engine::UIButton>()->interactable);
    EXPECT_TRUE(hud.Find(root, "On")->activeSelf());
    EXPECT_FALSE(hud.Find(root, "Off")->activeSelf());
}

TEST(UICanvasToCameraTest, FacesTheWayTheCameraLooks) {
    HudTestWorld hud;
    engine::Object* eye = hud.world.CreateObject("Camera");
    eye->transform().SetPosition({0, 20, -18});
    eye->transform().LookAt({0, 0, 0});
    eye->AddComponent<engine::CameraComponent>();
    engine::Object* sign = hud.world.CreateObject("Sign");
    sign->transform().SetPosition({4, 0, 2});
    auto* face = sign->AddComponent<UICanvasToCamera>();
    hud.Step();
    const glm::vec3 look = eye->transform().forward();
    // Both directions have length 1, so a dot product near 1 means that they point the same way.
    // The sign takes over the camera's direction and does not turn towards its position.
    EXPECT_NEAR(glm::dot(sign->transform().forward(), look), 1.0f, 1e-5f);

    eye->transform().LookAt({10, 0, 0});
    hud.Step();
    // By default the sign keeps its first direction. The camera's view turned from (0, -20, 18) to
    // (10, -20, 18), so the dot product drops to about 0.94, clearly under the limit.
    EXPECT_LT(glm::dot(sign->transform().forward(), eye->transform().forward()), 0.9999f);
    // With this flag set the sign takes the camera's direction again in a later frame, so one step
    // is enough to catch up.
    face->always = true;
    hud.Step();
    EXPECT_NEAR(glm::dot(sign->transform().forward(), eye->transform().forward()), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game::testing
