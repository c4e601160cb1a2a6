/*
 * Checks that HUD visibility flags held in a shared model reach the objects on screen, and that a
 * canvas ends up drawn by the follow camera. The first fixture builds one root carrying three
 * controllers, each pointed at its own holder, and flips the model's flags. A separate test sets
 * the flags before the controllers exist, which covers the initial read rather than the change
 * notification. The camera test adds its binder before there is a camera and expects it to be
 * picked up a frame later.
 */
#include "game/camera/FollowCameraController.h"
#include "game/model/UIModel.h"
#include "game/ui/hud/DataBinder_MainCamera_SetToCanvas.h"
#include "game/ui/hud/UIModelButtonsVisibilityController.h"
#include "game/ui/hud/UIModelHUDVisibilityController.h"
#include "game/ui/hud/UIModelManualsVisibilityController.h"

#include "engine/render/CameraComponent.h"
#include "engine/ui/CanvasGroup.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

using nlohmann::json;

class VisibilityControllersTest : public ::testing::Test {
protected:
    // All three controllers sit on the root while two of them switch its children, so hiding a
    // child never switches off the controller that must show it again. The "#" values refer to the
    // "id" entries of the same tree.
    void SetUp() override {
        ui = hud.Get<UIModel>();
        root = hud.Build(
            json{{"name", "Controllers"},
                 {"components",
                  {{{"type", "RectTransform"}},
                   {{"type", "CanvasGroup"}},
                   {{"type", "UIModelHUDVisibilityController"}, {"Holder", "#root"}},
                   {{"type", "UIModelButtonsVisibilityController"}, {"Holder", "#buttons"}},
                   {{"type", "UIModelManualsVisibilityController"}, {"Holder", "#manuals"}}}},
                 {"id", "root"},
                 {"children",
                  {{{"name", "Buttons"},
                    {"id", "buttons"},
                    {"components", {{{"type", "RectTransform"}}}}},
                   {{"name", "Manuals"},
                    {"id", "manuals"},
                    {"components", {{{"type", "RectTransform"}}}}}}}});
        hud.Step();
    }
    float Alpha() const { return root->GetComponent<engine::CanvasGroup>()->alpha; }
    bool Shown(const char* child) { return hud.Find(root, child)->activeSelf(); }

    HudTestWorld hud;
    std::shared_ptr<UIModel> ui;
    engine::Object* root = nullptr;
};

TEST_F(VisibilityControllersTest, EachFollowsItsOwnFlag) {
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown("Buttons"));
    EXPECT_TRUE(Shown("Manuals"));

    // No frame is stepped after a flag changes: the controllers have to react within the call
    // itself. The HUD is hidden through the group's alpha and the root stays active, so the
    // children keep their own active flags.
    ui->HideHud();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(Shown("Buttons"));

    ui->HideButtons();
    EXPECT_FALSE(Shown("Buttons"));
    EXPECT_TRUE(Shown("Manuals"));

    ui->HideManuals();
    EXPECT_FALSE(Shown("Manuals"));

    ui->ShowHud();
    ui->ShowButtons();
    ui->ShowManuals();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown("Buttons"));
    EXPECT_TRUE(Shown("Manuals"));
}

// The flags change before anything listens, so no notification can deliver them. The controllers
// must read the model when they start, within the single step that follows.
TEST(VisibilityControllersStart, StateAtStartIsAppliedAtOnce) {
    HudTestWorld hud;
    auto ui = hud.Get<UIModel>();
    ui->HideHud();
    ui->HideButtons();
    engine::Object* root =
        hud.Build(json{{"name", "Controllers"},
                       {"id", "root"},
                       {"components",
                        {{{"type", "RectTransform"}},
                         {{"type", "CanvasGroup"}},
                         {{"type", "UIModelHUDVisibilityController"}, {"Holder", "#root"}},
                         {{"type", "UIModelButtonsVisibilityController"}, {"Holder", "#buttons"}}}},
                       {"children",
                        {{{"name", "Buttons"},
                          {"id", "buttons"},
                          {"components", {{{"type", "RectTransform"}}}}}}}});
    hud.Step();
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(hud.Find(root, "Buttons")->activeSelf());
}

TEST(CameraCanvasBinder, DrawsTheCanvasThroughTheCurrentFollowCamera) {
    HudTestWorld hud;
    auto* binder = hud.canvas->AddComponent<DataBinder_MainCamera_SetToCanvas>();
    auto* canvas = hud.canvas->GetComponent<engine::Canvas>();
    // The canvas mode and sorting order are set as soon as the component is added, before any
    // camera exists.
    EXPECT_EQ(canvas->renderMode, engine::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, DataBinder_MainCamera_SetToCanvas::TOP_CAMERA_SORTING_ORDER);

    engine::Object* rig = hud.world.CreateObject("Rig");
    auto* camera = hud.world.CreateObject("Camera", &rig->transform())
                       ->AddComponent<engine::CameraComponent>();
    rig->AddComponent<FollowCameraController>()->SetCameraComponent(camera);
    hud.Step();
    EXPECT_EQ(binder->CanvasCamera(), camera);

    // A HUD element sits on the camera plane, five units in front of it.
    engine::Object* icon = hud.UiObject("Icon");
    const std::optional<glm::vec3> point = DataBinder_MainCamera_SetToCanvas::WorldPointOf(*icon);
    ASSERT_TRUE(point.has_value());
    // Subtracting the camera position and undoing its rotation expresses the point in camera
    // space, where z is the distance ahead. The expected result is (0, 0, 5) wherever the camera
    // stands.
    const glm::vec3 local =
        glm::inverse(camera->transform().rotation()) * (*point - camera->transform().position());
    EXPECT_NEAR(local.z, 5.0f, 1e-3f);
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
