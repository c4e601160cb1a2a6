/*
 * Puts the CameraRig template into a world and checks where the camera looks, how it follows,
 * zooms and focuses, and how it announces itself. Most tests measure the look point on the ground
 * after a known number of frames and compare it with the expected formula. SetUp hands the rig a
 * joystick and steps one frame, so each test begins with a started controller. The current camera
 * and its change event are static, and a new World clears both.
 */
#include "game/camera/FollowCameraController.h"

#include "game/core/GameSceneManager.h"
#include "game/input/IJoystick.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/utils/Ease.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/CameraComponent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

using namespace game;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Reports no input, so the camera moves only by what a test asks for, and records each camera it
// is given.
class RecordingJoystick : public IJoystick {
public:
    bool IsTap() override { return false; }
    float Horizontal() const override { return 0; }
    float Vertical() const override { return 0; }
    glm::vec2 Direction() const override { return {}; }
    bool Visible() const override { return true; }
    glm::vec2 FastDirection() override { return {}; }
    void SetCamera(engine::CameraComponent* camera) override {
        received = camera;
        ++calls;
    }
    engine::CameraComponent* received = nullptr;
    int calls = 0;
};

// Distance on the ground: height is left out, because a target may stand above the plane the
// camera looks at.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class FollowCameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() /
                                   "../../../assets");
        // Fixes the projection for the pixel tests: the centre of the screen is (360, 640).
        engine::Input::SetScreenSize({720, 1280});
        rig = engine::Templates::Instantiate("CameraRig");
        ASSERT_NE(rig, nullptr);
        controller = rig->GetComponent<FollowCameraController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->Camera(), nullptr);
        joystick = std::make_shared<RecordingJoystick>();
        // Set before the first step, because Start passes the camera on to the joystick.
        controller->Joystick =
            engine::Ref<IJoystick>(std::static_pointer_cast<IJoystick>(joystick));
        world.Step(FRAME);  // Start
    }
    engine::Object* Target(glm::vec3 at) {
        engine::Object* o = world.CreateObject("Target");
        o->transform().SetPosition(at);
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(FRAME);
    }

    engine::World world;
    engine::Object* rig = nullptr;
    FollowCameraController* controller = nullptr;
    std::shared_ptr<RecordingJoystick> joystick;
};

// The zoom is the distance from the camera to its look point, so the camera's height is 32.5 x
// sin(pitch): about 23.0 at 45 degrees and 28.1 at 60.
TEST_F(FollowCameraControllerTest, RigLooksDownAtItsPivotWithYaw180) {
    auto& cam = controller->Camera()->transform();
    float pitch = cam.eulerAngles().x;
    EXPECT_GE(pitch, 45.0f);
    EXPECT_LE(pitch, 60.0f);
    EXPECT_NEAR(controller->CurrentCameraRotation(), 180.0f, 1e-3);
    EXPECT_NEAR(controller->CurrentZoomValue(), 32.5f, 1e-4);
    glm::vec3 look = controller->GetCameraLookPoint();
    EXPECT_NEAR(Flat(look, rig->transform().position()), 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(look.y, 0.0f);

    // Only x and z of the point count. Its height of 3 must not raise the camera, as the check of
    // CameraPosition below shows.
    controller->LookAtPoint({5, 3, -7});
    look = controller->GetCameraLookPoint();
    EXPECT_NEAR(look.x, 5.0f, 1e-3);
    EXPECT_NEAR(look.z, -7.0f, 1e-3);
    EXPECT_NEAR(controller->CameraPosition().y, 32.5f * std::sin(glm::radians(pitch)), 1e-3);
}

// Projects the look point and points one unit to either side of it, so the ground directions are
// checked against the picture itself. Screen y grows downwards, which is why up has the smaller y.
TEST_F(FollowCameraControllerTest, ScreenDirectionsMapOntoTheGroundAsSeen) {
    const engine::Camera& view = controller->Camera()->camera();
    glm::vec3 centre = controller->GetCameraLookPoint();
    glm::vec3 onScreen = view.WorldToScreenPoint(centre);
    glm::vec3 right = view.WorldToScreenPoint(centre + controller->GetGroundDirection({1, 0}));
    glm::vec3 up = view.WorldToScreenPoint(centre + controller->GetGroundDirection({0, 1}));
    EXPECT_GT(right.x, onScreen.x + 1);
    EXPECT_NEAR(right.y, onScreen.y, 1e-2);
    EXPECT_LT(up.y, onScreen.y - 1);
    EXPECT_NEAR(up.x, onScreen.x, 1e-2);
    glm::vec3 forward = controller->GetGroundDirection({0, 1});
    EXPECT_NEAR(forward.z, -1.0f, 1e-4);  // yaw 180: up the screen is -z
    EXPECT_NEAR(controller->GetGroundDirection({1, 0}).x, 1.0f, 1e-4);  // and right is +x
}

TEST_F(FollowCameraControllerTest, TouchPointsLandOnTheGroundUnderThePixel) {
    // The centre pixel must hit the look point, and its distance to the ground is therefore the
    // zoom, 32.5.
    glm::vec3 centre = controller->GetTouchWorldPoint({360, 640});
    EXPECT_NEAR(Flat(centre, controller->GetCameraLookPoint()), 0.0f, 1e-2);
    EXPECT_NEAR(controller->GetCameraToGroundTargetDistance({360, 640}), 32.5f, 1e-2);
    // Away from the centre, the point is compared with where the pixel's own ray meets the plane y
    // = 0.
    for (glm::vec2 pixel : {glm::vec2(100, 200), glm::vec2(650, 1200), glm::vec2(360, 100)}) {
        engine::Ray ray = controller->GetCameraTouchRay(pixel);
        auto hit = ray.IntersectPlane({0, 0, 0}, {0, 1, 0});
        ASSERT_TRUE(hit.has_value());
        glm::vec3 expected = ray.At(*hit);
        glm::vec3 point = controller->GetTouchWorldPoint(pixel);
        EXPECT_NEAR(point.x, expected.x, 1e-2);
        EXPECT_NEAR(point.y, 0.0f, 1e-6);
        EXPECT_NEAR(point.z, expected.z, 1e-2);
    }
}

TEST_F(FollowCameraControllerTest, StartHandsTheCameraOnAndAnnouncesIt) {
    EXPECT_TRUE(controller->IsReady());
    EXPECT_EQ(joystick->calls, 1);
    EXPECT_EQ(joystick->received, controller->Camera());
    EXPECT_EQ(FollowCameraController::CurrentCamera(), controller->Camera());
    int late = 0;
    // The controller is ready already, so the callback runs inside this call and not on a later
    // frame.
    controller->SubscribeOnReady(this, [&] { ++late; });
    EXPECT_EQ(late, 1);

    // The second rig has not started yet, so its ready callback waits for the next step, in which
    // it also takes over as the current camera.
    engine::Object* second = engine::Templates::Instantiate("CameraRig");
    auto* other = second->GetComponent<FollowCameraController>();
    int changed = 0, ready = 0;
    FollowCameraController::OnCameraChanged().Add(this, [&] { ++changed; });
    other->SubscribeOnReady(this, [&] { ++ready; });
    EXPECT_EQ(ready, 0);
    world.Step(FRAME);
    // The event is static and the listener captures a local, so it is removed before the test
    // ends.
    FollowCameraController::OnCameraChanged().RemoveAll(this);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ready, 1);
    // Ready listeners are dropped once they have been told.
    EXPECT_EQ(other->OnCameraReady.Count(), 0u);
    EXPECT_EQ(FollowCameraController::CurrentCamera(), other->Camera());
}

TEST_F(FollowCameraControllerTest, ANewWorldHasNeitherTheCameraNorTheListenersOfTheLast) {
    int changed = 0;
    FollowCameraController::OnCameraChanged().Add(this, [&] { ++changed; });
    // Constructing the world is enough to clear the static camera and listeners, even though the
    // fixture's world still exists. The rig instantiated below belongs to this newer world.
    engine::World next;
    EXPECT_EQ(FollowCameraController::CurrentCamera(), nullptr);
    EXPECT_EQ(FollowCameraController::OnCameraChanged().Count(), 0u);
    engine::Templates::Instantiate("CameraRig");
    next.Step(FRAME);
    EXPECT_NE(FollowCameraController::CurrentCamera(), nullptr);
    EXPECT_EQ(changed, 0);
}

// With speed 5 a frame closes 5 / 60 = 1/12 of the distance, while that distance is 1 or more.
// Below 1 the rate is also multiplied by the distance, so the camera slows down as it arrives.
TEST_F(FollowCameraControllerTest, FollowClosesATwelfthOfTheDistancePerFrameThenSlower) {
    engine::Object* target = Target({0, 0, -10});
    controller->Follow({target->ref(), 32.5f, 0.15f, 5.0f});
    // Follow itself makes the first move, with no step in between: 10 becomes about 9.17.
    float expected = 10.0f * (1.0f - 1.0f / 12.0f);  // the first frame moves at once
    EXPECT_NEAR(Flat(controller->GetCameraLookPoint(), target->transform().position()), expected,
                1e-3);
    // The distance falls below 1 on the 27th move, at about 0.954. The next loop then gives 0.954
    // x (1 - 0.954 / 12), or about 0.879.
    while (expected >= 1.0f) {
        world.Step(FRAME);
        expected *= 1.0f - 1.0f / 12.0f;
        EXPECT_NEAR(Flat(controller->GetCameraLookPoint(), target->transform().position()),
                    expected, 2e-3);
    }
    for (int i = 0; i < 20; ++i) {
        world.Step(FRAME);
        expected *= 1.0f - expected / 12.0f;  // inside one unit the rate shrinks with the distance
        EXPECT_NEAR(Flat(controller->GetCameraLookPoint(), target->transform().position()),
                    expected, 2e-3);
    }
}

// The rate uses the 3D distance, sqrt(0.6^2 + 0.8^2) = 1, so the move is 6 / 60 = 0.1 and leaves
// 0.72. Taking the ground distance of 0.8 instead would give a rate of 0.08 and leave about 0.736.
TEST_F(FollowCameraControllerTest, FollowHeightCountsInTheApproachRate) {
    engine::Object* target = Target({0, 0.6f, -0.8f});  // 1 unit away in 3D, 0.8 on the ground
    controller->Follow({target->ref(), 32.5f, 0.15f, 6.0f});
    EXPECT_NEAR(Flat(controller->GetCameraLookPoint(), target->transform().position()),
                0.8f * (1 - 0.1f), 1e-4);
}

TEST_F(FollowCameraControllerTest, ZoomEasesOutOverItsTimeEvenWhenGameTimeStands) {
    // With game time stopped, the zoom can advance only on unscaled time. The scale is global, so
    // it is set back at the end of the test.
    engine::Time::SetTimeScale(0.0f);
    engine::Object* target = Target({0, 0, 0});
    std::vector<float> seen;
    controller->OnZoomChanged.Add(this, [&](float z) { seen.push_back(z); });
    controller->Follow({target->ref(), 20.0f, 0.5f, 5.0f});
    for (int frame = 1; frame <= 40; ++frame) {
        // 0.5 s is 30 frames, so t is frame / 30 and stays at 1 from frame 30 on. The check comes
        // before the step because Follow has already made the first frame's move.
        float t = std::min(static_cast<float>(frame) / 60.0f / 0.5f, 1.0f);
        float expected = 32.5f + Ease::Do(t, EaseType::easeOut_x2) * (20.0f - 32.5f);
        EXPECT_NEAR(controller->CurrentZoomValue(), expected, 1e-3) << "frame " << frame;
        world.Step(FRAME);
    }
    EXPECT_FLOAT_EQ(controller->CurrentZoomValue(), 20.0f);
    EXPECT_FALSE(seen.empty());
    // Listeners must be told the final value exactly, not just one close to it.
    EXPECT_FLOAT_EQ(seen.back(), 20.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(FollowCameraControllerTest, FocusHoldsTheCameraUntilFocusStopThenFollowResumes) {
    engine::Object* player = Target({0, 0, 0});
    controller->Follow({player->ref(), 32.5f, 0.15f, 5.0f});
    controller->Focus(glm::vec3(8, 0, -6), 0.75f);
    EXPECT_TRUE(controller->IsInFocusMode());
    // The shot of 0.75 s takes 45 frames, so after 50 the camera stands on the point.
    Frames(50);
    glm::vec3 look = controller->GetCameraLookPoint();
    EXPECT_NEAR(look.x, 8.0f, 1e-3);
    EXPECT_NEAR(look.z, -6.0f, 1e-3);
    // The followed player stays at the origin all this time, so a follow that came back too early
    // would pull the camera off the point.
    Frames(120);  // the shot is over, yet the camera stays on the point
    EXPECT_NEAR(Flat(controller->GetCameraLookPoint(), {8, 0, -6}), 0.0f, 1e-3);
    EXPECT_TRUE(controller->IsInFocusMode());

    controller->FocusStop();
    EXPECT_FALSE(controller->IsInFocusMode());
    Frames(1);
    // The point (8, 0, -6) is 10 from the player. One frame of following closes a twelfth of that,
    // to about 9.17, which is under 9.5.
    EXPECT_LT(Flat(controller->GetCameraLookPoint(), {0, 0, 0}), 10.0f - 0.5f);
    // The wait is long because the approach slows down below a distance of 1.
    Frames(300);
    EXPECT_LT(Flat(controller->GetCameraLookPoint(), {0, 0, 0}), 0.2f);
}

// The destination is read again during the shot. A shot aimed at the starting position would miss
// by the distance the object covers in 45 frames, about 5 units.
TEST_F(FollowCameraControllerTest, FocusOnAMovingObjectEndsOnWhereItIsThen) {
    engine::Object* mover = Target({5, 0, 5});
    controller->Focus(mover, 0.75f);
    struct Sample {
        glm::vec3 object, look;
    };
    std::vector<Sample> samples;
    for (int frame = 0; frame < 80; ++frame) {
        // The object moves before the step, so each sample pairs the camera with the position it
        // could see in that frame.
        mover->transform().SetPosition(mover->transform().position() + glm::vec3(0.1f, 0, -0.05f));
        world.Step(FRAME);
        samples.push_back({mover->transform().position(), controller->GetCameraLookPoint()});
    }
    // The shot's last frame is the last one in which the camera moved.
    size_t last = 0;
    // A larger index overwrites a smaller one, so the last frame with movement remains. 0.75 s at
    // 60 frames a second puts it near index 44.
    for (size_t i = 1; i < samples.size(); ++i) {
        if (Flat(samples[i].look, samples[i - 1].look) > 1e-5f) last = i;
    }
    EXPECT_GE(last, 44u);
    EXPECT_LE(last, 46u);
    EXPECT_NEAR(Flat(samples[last].look, samples[last].object), 0.0f, 1e-3);
    EXPECT_GT(Flat(samples[30].look, samples[30].object), 0.1f);  // on the way it trails the object
    EXPECT_FLOAT_EQ(controller->CurrentZoomValue(), 32.5f);  // focus shots leave the zoom alone
}

TEST_F(FollowCameraControllerTest, HideRequestHidesUiUntilWithdrawn) {
    EXPECT_FALSE(controller->UILayerHidden());
    controller->HideIncomeUI(true);
    // The hide is given two frames to take effect, while withdrawing it is checked with no step in
    // between.
    Frames(2);
    EXPECT_TRUE(controller->UILayerHidden());
    controller->HideIncomeUI(false);
    EXPECT_FALSE(controller->UILayerHidden());
}

TEST_F(FollowCameraControllerTest, SceneSettingsFallBackToTheFirstRecord) {
    EXPECT_FLOAT_EQ(controller->GetCameraConfigForScenee().DefaultZoom, 32.5f);  // nothing injected
    controller->ConfigsProviderService = std::make_shared<ConfigsProviderService>();
    controller->GameSceneManager = std::make_shared<GameSceneManager>();
    ASSERT_NE(controller->ConfigsProviderService->CameraConfig(), nullptr);
    const CameraForScene& first =
        controller->ConfigsProviderService->CameraConfig()->ScenesConfigs().front();
    // The addresses are compared: the getter has to return the config's own record and not a copy
    // with equal values.
    EXPECT_EQ(&controller->GetCameraConfigForScenee(), &first);
}

}  // namespace
