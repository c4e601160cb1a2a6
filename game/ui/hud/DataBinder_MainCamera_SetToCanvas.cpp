/*
 * Ties a canvas to the follow camera and converts UI positions into world points. OnEnable
 * switches the canvas to camera rendering and subscribes to camera changes, and UpdateCamera
 * stores the current camera. WorldPointOf later finds that camera and the plane distance through
 * the binder on the root canvas.
 */
#include "game/ui/hud/DataBinder_MainCamera_SetToCanvas.h"

#include "game/camera/FollowCameraController.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DataBinder_MainCamera_SetToCanvas::OnEnable() {
    _targetLayerID = TOP_CAMERA_SORTING_ORDER;
    _canvas = engine::Ref<engine::Canvas>::From(object().GetComponent<engine::Canvas>());
    if (engine::Canvas* canvas = _canvas.Get())
        canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    FollowCameraController::OnCameraChanged().Add<&DataBinder_MainCamera_SetToCanvas::UpdateCamera>(
        this);
    // The event reports only changes, so a camera that already exists has to be fetched here.
    UpdateCamera();
}

void DataBinder_MainCamera_SetToCanvas::OnDisable() {
    FollowCameraController::OnCameraChanged()
        .Remove<&DataBinder_MainCamera_SetToCanvas::UpdateCamera>(this);
}

void DataBinder_MainCamera_SetToCanvas::UpdateCamera() {
    _camera = engine::Ref<engine::CameraComponent>::From(FollowCameraController::CurrentCamera());
    if (engine::Canvas* canvas = _canvas.Get()) canvas->sortingOrder = _targetLayerID;
}

std::optional<glm::vec3> DataBinder_MainCamera_SetToCanvas::WorldPointOf(
    const engine::Object& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // This tests the nearest canvas, before the climb to the root. Objects without a RectTransform
    // or canvas also end here with their plain position.
    if (!canvas || canvas->renderMode == engine::CanvasRenderMode::WorldSpace)
        return object.transform().position();
    // The root canvas decides how the tree is drawn.
    while (engine::Transform* up = canvas->transform().parent()) {
        // The search starts at the parent, so it cannot return the same canvas again and the climb
        // ends.
        engine::Canvas* outer = up->object().GetComponentInParent<engine::Canvas>();
        if (!outer) break;
        canvas = outer;
    }
    auto* binder = canvas->object().GetComponent<DataBinder_MainCamera_SetToCanvas>();
    engine::CameraComponent* camera = binder ? binder->CanvasCamera() : nullptr;
    // Reached when the root canvas has no binder or the binder has no camera; callers must handle
    // the empty result.
    if (!camera) return std::nullopt;
    const glm::vec2 screen = rect->ScreenCenter();
    // The third component is the depth in front of the camera: a centre at (540, 960) with the
    // default distance is passed as (540, 960, 5).
    return camera->camera().ScreenToWorldPoint(glm::vec3(screen, binder->PlaneDistance()));
}

void DataBinder_MainCamera_SetToCanvas::DescribeFields(engine::FieldSet& f) {
    f.Field("CanvasDistance", &DataBinder_MainCamera_SetToCanvas::_canvasDistance);
}

}  // namespace game
