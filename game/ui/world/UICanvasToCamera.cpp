/*
 * Copies the main camera's viewing direction onto the object, looking the camera up again for as
 * long as the reference is empty.
 */
#include "game/ui/world/UICanvasToCamera.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/CameraComponent.h"

namespace game {

void UICanvasToCamera::Start() {
    _camera = engine::Ref<engine::CameraComponent>::From(engine::CameraComponent::main());
    FaceCamera();
}

void UICanvasToCamera::LateUpdate() {
    if (always) FaceCamera();
}

void UICanvasToCamera::FaceCamera() {
    // The camera of the map may come later than the sign (scenes load apart).
    if (!_camera)
        _camera = engine::Ref<engine::CameraComponent>::From(engine::CameraComponent::main());
    engine::CameraComponent* camera = _camera.Get();
    if (!camera) return;
    engine::Transform& t = transform();
    // The point lies ahead along the camera's forward, not at the camera: at (5, 0, 2) with
    // forward (0, 0, 1) the object looks at (5, 0, 3).
    t.LookAt(t.position() + camera->transform().forward());
}

void UICanvasToCamera::DescribeFields(engine::FieldSet& f) {
    f.Field("Always", &UICanvasToCamera::always);
}

}  // namespace game
