#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// Turns its object to face the way the main camera looks, once when it
// starts or, with `always`, after every frame's updates (a sign on a unit
// that turns).
class UICanvasToCamera : public engine::Component {
public:
    bool always = false;

    void FaceCamera();
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::CameraComponent> _camera;
};

}  // namespace game
