/*
 * Checks a pointer that sits on the line between a player and a marker and is placed on a 720 by
 * 1280 screen through a follow camera. The fixture builds the camera rig, the two ends and the
 * pointer from its repository template; Aim binds them and runs one frame, so that the pointer has
 * placed itself before a test reads it. The tests then move, hide or destroy things, step long
 * enough for the animation and read back position, rotation or scale. The last one takes the route
 * through the overlay spawner and the view interface instead.
 */
#include "game/camera/FollowCameraController.h"
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"
#include "game/ui/world/UIWorldNotification.h"

#include "engine/data/Templates.h"
#include "engine/render/CameraComponent.h"

#include "HudTestSupport.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game::testing {
namespace {

// Off-screen margins of the pointer template.
constexpr glm::vec2 MARGIN{90.0f, 160.0f};

class UIWorldNotificationTest : public ::testing::Test {
protected:
    // The eye is moved before LookAt, since the direction depends on where it stands. Nothing here
    // hands the pointer a camera, so the rig and its follow controller are in place before the
    // pointer's first frame. A failed ASSERT in SetUp keeps the test body from running, so no test
    // meets a null pointer.
    void SetUp() override {
        UseRepositoryAssets();
        engine::Object* rig = hud.world.CreateObject("Rig");
        engine::Object* eye = hud.world.CreateObject("Camera", &rig->transform());
        eye->transform().SetPosition({0, 20, -18});
        eye->transform().LookAt({0, 0, 0});
        camera = eye->AddComponent<engine::CameraComponent>();
        rig->AddComponent<FollowCameraController>()->SetCameraComponent(camera);
        origin = hud.world.CreateObject("Player");
        target = hud.world.CreateObject("Marker");
        target->transform().SetPosition({3, 0, 4});
        engine::Object* obj =
            engine::Templates::Instantiate("UI/UIWorldNotification", &hud.canvas->transform());
        ASSERT_NE(obj, nullptr);
        pointer = obj->GetComponent<UIWorldNotification>();
        rect = obj->GetComponent<engine::RectTransform>();
        hud.Step();
    }
    void Aim(eNotificationType type = eNotificationType::Hunger) {
        pointer->Init(type, origin->ref(), target->ref());
        hud.Step();
    }
    engine::Object* Part(const char* path) { return hud.Find(&pointer->object(), path); }
    // Projects through the camera as it stands at the time of the call and drops the depth.
    glm::vec2 ScreenOf(glm::vec3 p) const {
        return glm::vec2(camera->camera().WorldToScreenPoint(p));
    }

    HudTestWorld hud;
    engine::CameraComponent* camera = nullptr;
    engine::Object* origin = nullptr;
    engine::Object* target = nullptr;
    UIWorldNotification* pointer = nullptr;
    engine::RectTransform* rect = nullptr;
};

// Both ends are raised by one unit before measuring. With the player at zero and the marker at (3,
// 0, 4) the distance is 5, the direction (0.6, 0, 0.8), and the expected world point (2.4, 1,
// 3.2), which is then projected.
TEST_F(UIWorldNotificationTest, OnScreenItSitsOneUnitShortOfTheTarget) {
    Aim();
    const glm::vec3 o = origin->transform().position() + glm::vec3(0, 1, 0);
    const glm::vec3 t = target->transform().position() + glm::vec3(0, 1, 0);
    const glm::vec2 expected = ScreenOf(t - glm::normalize(t - o));
    EXPECT_NEAR(rect->anchoredPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y, expected.y, 0.01f);
}

TEST_F(UIWorldNotificationTest, ArrowPointsAlongTheScreenDirection) {
    Aim();
    const glm::vec2 from = ScreenOf(origin->transform().position() + glm::vec3(0, 1, 0));
    const glm::vec2 d = glm::normalize(rect->anchoredPosition - from);
    // A screen direction of (0, -1) gives 90 - 90 = 0, so that is where the unturned tip points;
    // (1, 0) gives -90.
    const float angle = glm::degrees(std::atan2(-d.y, d.x)) - 90.0f;
    const float turned = Part("Holder/Hider/Tip")->transform().localEulerAngles().z;
    // The remainder folds full turns away, so a tip read back as 270 degrees matches a computed
    // -90.
    EXPECT_NEAR(std::remainder(turned - angle, 360.0f), 0.0f, 0.05f);
}

TEST_F(UIWorldNotificationTest, OffScreenItStaysWithinTheMarginOfTheEdge) {
    target->transform().SetPosition({-400, 0, 3});
    Aim();
    const glm::vec2 p = rect->anchoredPosition;
    // Taking the smaller distance accepts either side edge: x = 90 and x = 630 both give 90. The
    // height is free between 160 and 1120.
    EXPECT_FLOAT_EQ(std::min(p.x, 720.0f - p.x), MARGIN.x);
    EXPECT_GE(p.y, MARGIN.y);
    EXPECT_LE(p.y, 1280.0f - MARGIN.y);
}

TEST_F(UIWorldNotificationTest, ShowsTheIconOfItsType) {
    struct Case {
        eNotificationType type;
        const char* icon;
    };
    for (const Case& c : std::vector<Case>{{eNotificationType::SleepingUnit, "Sleep"},
                                           {eNotificationType::Hunger, "Hunger"},
                                           {eNotificationType::Happiness, "Happiness"}}) {
        // The same pointer is bound again for each type, so the icon of the previous pass must
        // also go off.
        Aim(c.type);
        for (const char* icon : {"Sleep", "Hunger", "Happiness"}) {
            EXPECT_EQ(Part((std::string("Holder/Hider/Icon/") + icon).c_str())->activeSelf(),
                      icon == c.icon)
                << icon;
        }
        EXPECT_EQ(pointer->NotificationType(), c.type);
    }
}

TEST_F(UIWorldNotificationTest, WalkingCloseShrinksItAndSteppingBackRestoresIt) {
    Aim();
    engine::Transform& hider = Part("Holder/Hider")->transform();
    // The marker is at z = 4, so this leaves 1.6 units between the ends and the later 2.2 leaves
    // 1.8; the switching distance lies between the two.
    origin->transform().SetPosition({3, 0, 2.4f});
    hud.StepSeconds(0.3);
    EXPECT_FALSE(pointer->IsCloseByVisible());
    EXPECT_FLOAT_EQ(hider.localScale().x, 0.0f);
    origin->transform().SetPosition({3, 0, 2.2f});
    hud.StepSeconds(0.3);
    EXPECT_TRUE(pointer->IsCloseByVisible());
    EXPECT_FLOAT_EQ(hider.localScale().x, 1.0f);
}

// Visibility scales the outer Holder and closeness scales the nested Hider, so neither overwrites
// the other's scale and either one at zero hides the content.
TEST_F(UIWorldNotificationTest, VisibilityAndDistanceHideDifferentParts) {
    Aim();
    pointer->SetVisibility(false);
    hud.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Part("Holder")->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Part("Holder/Hider")->transform().localScale().x, 1.0f);
    pointer->SetVisibility(true);
    hud.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Part("Holder")->transform().localScale().x, 1.0f);
}

TEST_F(UIWorldNotificationTest, PointerWhoseEndsAreGoneHidesItself) {
    for (bool loseTarget : {true, false}) {
        Aim();
        hud.StepSeconds(0.3);
        const glm::vec2 placed = rect->anchoredPosition;
        // The destroyed end is replaced at the bottom of the loop, because the next Aim takes
        // references to both ends.
        engine::Object::Destroy(loseTarget ? target : origin);
        hud.Step(2);
        EXPECT_FALSE(pointer->IsTracking());
        EXPECT_FLOAT_EQ(pointer->transform().localScale().x, 0.0f);
        EXPECT_EQ(rect->anchoredPosition, placed);
        (loseTarget ? target : origin) = hud.world.CreateObject("Again");
    }
    pointer->Destroy();
    hud.StepSeconds(0.4);
    EXPECT_TRUE(hud.canvas->GetComponentsInChildren<UIWorldNotification>(true).empty());
}

TEST_F(UIWorldNotificationTest, DestroyShrinksItAwayThenRemovesIt) {
    Aim();
    hud.StepSeconds(0.3);
    pointer->Destroy();
    EXPECT_FALSE(pointer->IsTracking());
    hud.Step(5);
    // This has to be fatal: the next check reads the pointer, which would be dangling if the
    // object had already gone. After the removal only the canvas is searched.
    ASSERT_FALSE(hud.canvas->GetComponentsInChildren<UIWorldNotification>(true).empty());
    EXPECT_LT(pointer->transform().localScale().x, 1.0f);
    hud.StepSeconds(0.3);
    EXPECT_TRUE(hud.canvas->GetComponentsInChildren<UIWorldNotification>(true).empty());
}

TEST_F(UIWorldNotificationTest, OverlaySpawnsItAsTheModelsWorldNotification) {
    engine::Object* overlay = engine::Templates::Instantiate("System/Overlay");
    ASSERT_NE(overlay, nullptr);
    IOverlaySpawner* spawner = overlay->GetComponent<UiOverlayNonInteractiveController>();
    // What NotificationsModel does with the template it is configured with.
    engine::Object* spawned = spawner->SpawnObject("UI/UIWorldNotification");
    ASSERT_NE(spawned, nullptr);
    IWorldNotification* view = spawned->GetComponent<IWorldNotification>();
    ASSERT_NE(view, nullptr);
    view->Init(eNotificationType::SleepingUnit, origin->ref(), target->ref());
    hud.StepSeconds(0.3);
    EXPECT_EQ(view->NotificationType(), eNotificationType::SleepingUnit);
    EXPECT_FLOAT_EQ(spawned->transform().localScale().x, 1.0f);
    view->Destroy();
    hud.StepSeconds(0.3);
    EXPECT_TRUE(overlay->GetComponentsInChildren<UIWorldNotification>(true).empty());
}

}  // namespace
}  // namespace game::testing
