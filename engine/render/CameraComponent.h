#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/render/Camera.h"

namespace engine {

// A scene camera: the Camera's position and rotation follow the object. The
// first active one is the main camera.
class CameraComponent : public Component {
public:
    float fieldOfView = 40.0f;
    float nearClip = 0.3f;
    float farClip = 300.0f;
    glm::vec4 clearColor{0.95f, 0.85f, 0.69f, 1.0f};

    // The camera as it stands now (viewport from the window size).
    const Camera& camera() const;
    static CameraComponent* main();
    static void DescribeFields(FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable Camera _camera;
};

}  // namespace engine
