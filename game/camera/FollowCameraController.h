#pragma once

#include "game/camera/CameraFollowParams.h"
#include "game/core/CoreFwd.h"
#include "game/model/ModelFwd.h"
#include "game/model/config/CameraForScene.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace game {

// Moves the game's camera rig over the map. The rig root (this object) is
// translated on the ground; the camera sits inside it, pitched down and
// turned by the rig's layout, at a local distance (the zoom) behind its
// pivot. It follows a target smoothly, eases the zoom, and can be taken over
// by a focus shot that glides to another point. All motion runs on unscaled
// time, so it goes on while the game's time scale is 0. The camera must look
// downwards (pitch strictly between 0 and 90 degrees): the ground-point
// formulas divide by the sine of the pitch.
class FollowCameraController : public engine::Component {
public:
    // Bit flags of the UI-hiding state.
    enum class HideUIStates : int32_t { CanShow = 0, HiddenByZoom = 1, HiddenByRequest = 2 };

    // The camera of the controller that started last in the current World;
    // empty once it is gone.
    static engine::CameraComponent* CurrentCamera();
    // Raised when CurrentCamera changes (the current World's).
    static engine::Event<>& OnCameraChanged();

    engine::Event<float> OnZoomChanged;
    // Raised once, when the controller starts; its list is cleared then.
    engine::Event<> OnCameraReady;

    // Injected.
    engine::Ref<IJoystick> Joystick;
    std::shared_ptr<game::GameSceneManager> GameSceneManager;
    std::shared_ptr<game::ConfigsProviderService> ConfigsProviderService;

    // Replaces the running follow routine; its first frame runs at once.
    void Follow(const CameraFollowParams& params);
    // Replaces the running focus shot and holds the camera until FocusStop;
    // following pauses meanwhile. The object is read anew every frame.
    void Focus(engine::Object* point, float time);
    void Focus(const glm::vec3& point, float time);
    void FocusStop();
    // Moves the rig on the ground so the camera looks at the ground under `point`.
    void LookAtPoint(const glm::vec3& point);
    void SetZoom(float zoom);
    float CurrentZoomValue() const;
    // The camera's world yaw in degrees.
    float CurrentCameraRotation() const;
    glm::vec3 CameraPosition() const;
    // The camera settings of the current scene (the first record when the
    // scene has none; defaults when there is no camera configuration at all).
    const CameraForScene& GetCameraConfigForScenee() const;
    // Where the camera's forward ray meets the ground plane y = 0.
    glm::vec3 GetCameraLookPoint() const;
    // Calls back at once when ready, else when the controller starts.
    void SubscribeOnReady(const void* owner, std::function<void()> callback);
    void HideIncomeUI(bool hide);
    bool UILayerHidden() const { return _uiLayerState != HideUIStates::CanShow; }

    // The ground point under a window pixel, the camera ray through it, and
    // the camera's distance to that ground point.
    glm::vec3 GetTouchWorldPoint(glm::vec2 screenPoint) const;
    engine::Ray GetCameraTouchRay(glm::vec2 screenPoint) const;
    float GetCameraToGroundTargetDistance(glm::vec2 screenPoint) const;
    // A screen direction (x right, y up, as the joystick gives it) as a
    // direction on the ground: x along the camera's screen right, y along its
    // forward, both flattened. Not normalised.
    glm::vec3 GetGroundDirection(glm::vec2 screenDirection) const;

    bool IsReady() const { return _ready; }
    bool IsInFocusMode() const { return _isInFocusMode; }
    engine::CameraComponent* Camera() const { return _camera.Get(); }
    void SetCameraComponent(engine::CameraComponent* camera);

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine FollowRoutine(CameraFollowParams params);
    engine::Routine FocusRoutine(engine::Ref<engine::Object> target, glm::vec3 point,
                                 float moveTime);
    void StartFocus(engine::Ref<engine::Object> target, glm::vec3 point, float time);
    void SetHideBit(HideUIStates bit, bool set);

    engine::Ref<engine::CameraComponent> _camera;
    bool _ready = false;
    HideUIStates _uiLayerState = HideUIStates::CanShow;
    bool _uiLayerHidden = false;
    bool _isInFocusMode = false;
    engine::RoutineHandle _followRoutine;
    engine::RoutineHandle _focusRoutine;
};

}  // namespace game
