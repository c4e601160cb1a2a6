/*
 * Moves a camera rig over the ground: the controller's own transform carries the look point, and
 * the camera's local z holds the zoom. Two routines share the rig. The follow routine runs until
 * replaced, easing the zoom and closing in on its target, but pauses while _isInFocusMode is set;
 * the focus routine glides the look point to one place. Start publishes the camera to the World
 * and releases those waiting for it. Look and touch points are worked out on the plane at height
 * zero.
 */
#include "game/camera/FollowCameraController.h"

#include "game/camera/CurrentFollowCamera.h"
#include "game/core/GameSceneManager.h"
#include "game/input/IJoystick.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/utils/Ease.h"
#include "game/utils/VectorExtensions.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/render/CameraComponent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

namespace {
// Null when no World is current; both static accessors below allow for that.
CurrentFollowCamera* Current() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &world->Service<CurrentFollowCamera>() : nullptr;
}

int32_t Bits(FollowCameraController::HideUIStates s) {
    return static_cast<int32_t>(s);
}
}  // namespace

engine::CameraComponent* FollowCameraController::CurrentCamera() {
    CurrentFollowCamera* current = Current();
    return current ? current->Camera.Get() : nullptr;
}

engine::Event<>& FollowCameraController::OnCameraChanged() {
    if (CurrentFollowCamera* current = Current()) return current->Changed;
    // No World: an event that keeps no handler.
    static engine::Event<> detached;
    detached.Clear();
    return detached;
}

// Each of the three is tested for null where it is used.
void FollowCameraController::Inject(engine::Injector& injector) {
    injector.Into(Joystick);
    injector.Into(GameSceneManager);
    injector.Into(ConfigsProviderService);
}

void FollowCameraController::SetCameraComponent(engine::CameraComponent* camera) {
    _camera = engine::Ref<engine::CameraComponent>::From(camera);
}

void FollowCameraController::Start() {
    SetHideBit(HideUIStates::HiddenByZoom, false);
    _uiLayerHidden = (Bits(_uiLayerState) & Bits(HideUIStates::HiddenByRequest)) != 0;
    // Set before the event is raised, so a callback that subscribes again is run at once instead
    // of joining a list about to be cleared.
    _ready = true;
    CurrentFollowCamera& current = object().world().Service<CurrentFollowCamera>();
    // Stored before Changed is raised, so that listeners who ask for the camera get the new one.
    current.Camera = _camera;
    current.Changed.Raise();
    if (auto* joystick = Joystick.Get()) joystick->SetCamera(_camera.Get());
    OnCameraReady.Raise();
    // Readiness comes once; later subscribers are served directly by SubscribeOnReady.
    OnCameraReady.Clear();
}

// HideIncomeUI only sets its bit; _uiLayerHidden takes it up here, at the next late update.
void FollowCameraController::LateUpdate() {
    SetHideBit(HideUIStates::HiddenByZoom, false);
    _uiLayerHidden = (Bits(_uiLayerState) & Bits(HideUIStates::HiddenByRequest)) != 0;
}

void FollowCameraController::SubscribeOnReady(const void* owner, std::function<void()> callback) {
    if (_ready) {
        callback();
        return;
    }
    OnCameraReady.Add(owner, std::move(callback));
}

void FollowCameraController::HideIncomeUI(bool hide) {
    SetHideBit(HideUIStates::HiddenByRequest, hide);
}

// Changes one reason for hiding and leaves the other bits as they are.
void FollowCameraController::SetHideBit(HideUIStates bit, bool set) {
    int32_t bits = Bits(_uiLayerState);
    bits = set ? (bits | Bits(bit)) : (bits & ~Bits(bit));
    _uiLayerState = static_cast<HideUIStates>(bits);
}

void FollowCameraController::Follow(const CameraFollowParams& params) {
    // The old routine must go first, or two would pull at the same zoom and position.
    StopRoutine(_followRoutine);
    _followRoutine = StartRoutine(FollowRoutine(params));
}

void FollowCameraController::Focus(engine::Object* point, float time) {
    // With no object the focus holds the present look point.
    glm::vec3 at = point ? point->transform().position() : GetCameraLookPoint();
    StartFocus(point ? point->ref() : engine::Ref<engine::Object>(), at, time);
}

void FollowCameraController::Focus(const glm::vec3& point, float time) {
    StartFocus({}, point, time);
}

// Focus mode outlasts the routine: after the glide the camera rests on the point, and following
// resumes only with FocusStop.
void FollowCameraController::StartFocus(engine::Ref<engine::Object> target, glm::vec3 point,
                                        float time) {
    StopRoutine(_focusRoutine);
    _focusRoutine = StartRoutine(FocusRoutine(std::move(target), point, time));
    _isInFocusMode = true;
}

void FollowCameraController::FocusStop() {
    StopRoutine(_focusRoutine);
    _focusRoutine.Reset();
    _isInFocusMode = false;
}

// The parameters are taken by value because the routine lives on after Follow returns; a reference
// could dangle at the first resume.
engine::Routine FollowCameraController::FollowRoutine(CameraFollowParams params) {
    float t = 0.0f;
    const float startZoom = CurrentZoomValue();
    while (true) {
        if (_isInFocusMode) {
            // Restarting t makes the zoom ease again once the focus ends.
            t = 0.0f;
        } else {
            const float dt = engine::Time::unscaledDeltaTime();
            t += dt;
            // A time of zero or less sets the full zoom on the first step and avoids the division.
            float progress = params.Time > 0.0f ? std::clamp(t / params.Time, 0.0f, 1.0f) : 1.0f;
            float e = std::clamp(Ease::Do(progress, EaseType::easeOut_x2), 0.0f, 1.0f);
            SetZoom(startZoom + e * (params.Zoom - startZoom));
            // A target that went with its scene leaves the camera where it is.
            if (engine::Object* target = params.FollowTarget.Get()) {
                glm::vec3 look = GetCameraLookPoint();
                glm::vec3 goal = target->transform().position();
                // A share of the remaining way, not a fixed step: from 1 away or more, a
                // multiplier of 5 and a frame of 0.02 s give 0.1 of it; from 0.5 away, 0.05. The
                // camera so slows as it arrives, and the clamp stops a long frame from
                // overshooting.
                float c = std::clamp(
                    std::min(glm::distance(look, goal), 1.0f) * params.SpeedMultiplier * dt, 0.0f,
                    1.0f);
                LookAtPoint(glm::mix(look, goal, c));
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine FollowCameraController::FocusRoutine(engine::Ref<engine::Object> target,
                                                     glm::vec3 point, float moveTime) {
    float t = 0.0f;
    // The glide is blended from this fixed start, so the easing alone sets its pace.
    const glm::vec3 start = GetCameraLookPoint();
    while (true) {
        // A moving object is tracked each frame; if it goes away, its last known position remains
        // the goal.
        if (engine::Object* obj = target.Get()) point = obj->transform().position();
        // Tested before dividing by moveTime, so a time of zero jumps straight to the point, and
        // every glide ends exactly on it.
        if (t >= moveTime) {
            LookAtPoint(point);
            co_return;
        }
        t += engine::Time::unscaledDeltaTime();
        float a = std::clamp(Ease::Do(t / moveTime, EaseType::easeInOut_x2), 0.0f, 1.0f);
        LookAtPoint(glm::mix(start, point, a));
        co_await engine::NextFrame{};
    }
}

// Shifts the rig by the gap between the two look points, keeping height and angle: from (2, 0, 3)
// to (5, 0, 3) it moves 3 along x.
void FollowCameraController::LookAtPoint(const glm::vec3& point) {
    glm::vec3 look = GetCameraLookPoint();
    glm::vec3 p = transform().position();
    transform().SetPosition(p + glm::vec3(point.x - look.x, 0.0f, point.z - look.z));
}

// The camera sits behind the rig at local z = -zoom, and CurrentZoomValue reads it back with the
// sign turned; the two must change together.
void FollowCameraController::SetZoom(float zoom) {
    auto* cam = _camera.Get();
    if (!cam) return;
    cam->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -zoom));
    OnZoomChanged.Raise(CurrentZoomValue());
}

float FollowCameraController::CurrentZoomValue() const {
    auto* cam = _camera.Get();
    return cam ? -cam->transform().localPosition().z : 0.0f;
}

float FollowCameraController::CurrentCameraRotation() const {
    auto* cam = _camera.Get();
    return cam ? cam->transform().eulerAngles().y : 0.0f;
}

glm::vec3 FollowCameraController::CameraPosition() const {
    auto* cam = _camera.Get();
    return cam ? cam->transform().position() : transform().position();
}

const CameraForScene& FollowCameraController::GetCameraConfigForScenee() const {
    // Static because the method returns a reference, which must outlive the call.
    static const CameraForScene defaults{};
    const game::CameraConfig* config =
        ConfigsProviderService ? ConfigsProviderService->CameraConfig() : nullptr;
    if (!config) return defaults;
    int32_t scene = GameSceneManager ? GameSceneManager->GetCurrentSceneID() : -1;
    return config->GetSceneCameraData(scene, -1);
}

// Drops the camera's position to height zero, then goes forward along its flattened view direction
// by a distance taken from its angles and height.
glm::vec3 FollowCameraController::GetCameraLookPoint() const {
    auto* cam = _camera.Get();
    if (!cam) return transform().position();
    const engine::Transform& t = cam->transform();
    glm::vec3 c = t.position();
    glm::vec3 ahead =
        exGetForwardDirection(t.forward()) * exGetForwardDistance(t.eulerAngles(), c.y);
    return glm::vec3(c.x, 0.0f, c.z) + ahead;
}

engine::Ray FollowCameraController::GetCameraTouchRay(glm::vec2 screenPoint) const {
    auto* cam = _camera.Get();
    return cam ? cam->camera().ScreenPointToRay(screenPoint) : engine::Ray{};
}

glm::vec3 FollowCameraController::GetTouchWorldPoint(glm::vec2 screenPoint) const {
    engine::Ray ray = GetCameraTouchRay(screenPoint);
    glm::vec3 o = ray.Origin;
    glm::vec3 d = ray.Direction;
    // Degrees below the horizon, positive for a ray that points down: direction (0, -1, 1) gives
    // 45.
    float pitch = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));
    return glm::vec3(o.x, 0.0f, o.z) + exGetForwardDirection(d) * exGetForwardDistance(pitch, o.y);
}

float FollowCameraController::GetCameraToGroundTargetDistance(glm::vec2 screenPoint) const {
    return glm::distance(CameraPosition(), GetTouchWorldPoint(screenPoint));
}

// Screen x follows the camera's right and screen y its forward, both laid flat, so a push up the
// screen moves away from the viewer. Without a camera they map straight to world x and z.
glm::vec3 FollowCameraController::GetGroundDirection(glm::vec2 screenDirection) const {
    auto* cam = _camera.Get();
    if (!cam) return glm::vec3(screenDirection.x, 0.0f, screenDirection.y);
    const engine::Camera& view = cam->camera();
    return exGetForwardDirection(view.Right()) * screenDirection.x +
           exGetForwardDirection(view.Forward()) * screenDirection.y;
}

void FollowCameraController::DescribeFields(engine::FieldSet& f) {
    f.Field("Camera", &FollowCameraController::_camera);
}

}  // namespace game
