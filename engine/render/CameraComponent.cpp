/*
 * Puts a Camera on a scene object. Being enabled registers it with RenderSystem, which also picks
 * the main camera, and being disabled takes it out again. The public fields are the settings to
 * change; camera() copies them over the cached Camera on each call.
 */
#include "engine/render/CameraComponent.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

const Camera& CameraComponent::camera() const {
    _camera.FieldOfView = fieldOfView;
    _camera.NearClip = nearClip;
    _camera.FarClip = farClip;
    _camera.Position = transform().position();
    _camera.Rotation = transform().rotation();
    _camera.Viewport = glm::ivec2(Input::screenSize());
    // This refers to the component's one cached Camera, which the next call refreshes in place;
    // copy it to keep a snapshot.
    return _camera;
}

CameraComponent* CameraComponent::main() {
    return RenderSystem::MainCamera();
}

void CameraComponent::OnEnable() {
    RenderSystem::Register(this);
}
void CameraComponent::OnDisable() {
    RenderSystem::Unregister(this);
}

void CameraComponent::DescribeFields(FieldSet& f) {
    f.Field("FieldOfView", &CameraComponent::fieldOfView)
        .Field("Near", &CameraComponent::nearClip)
        .Field("Far", &CameraComponent::farClip)
        .Field("ClearColor", &CameraComponent::clearColor);
}

}  // namespace engine
