#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace game {

// Puts a screen canvas on the follow camera: the canvas is drawn as seen by
// that camera on a plane `_canvasDistance` in front of it, so world effects
// (the XP coins) can fly into its elements. It follows the camera whenever
// FollowCameraController reports a new one.
class DataBinder_MainCamera_SetToCanvas : public engine::Component {
public:
    // The topmost order for camera-drawn surfaces: above the world signs
    // (which stay below 0), below the windows (50) and the overlay (100).
    static constexpr int32_t TOP_CAMERA_SORTING_ORDER = 10;

    void UpdateCamera();

    engine::CameraComponent* CanvasCamera() const { return _camera.Get(); }
    float PlaneDistance() const { return _canvasDistance; }
    engine::Canvas* TargetCanvas() const { return _canvas.Get(); }

    // Where a UI object stands in the world: the centre of its rectangle on
    // the camera plane of its camera-drawn canvas; outside screen canvases its
    // transform's position. Nothing for a screen canvas no camera draws.
    static std::optional<glm::vec3> WorldPointOf(const engine::Object& object);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _canvasDistance = 5.0f;
    engine::Ref<engine::Canvas> _canvas;
    int32_t _targetLayerID = 0;
    engine::Ref<engine::CameraComponent> _camera;
};

}  // namespace game
