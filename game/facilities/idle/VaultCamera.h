#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

namespace game {

// The vault's security camera: it turns from RotationStart to RotationEnd
// and back, 3 s each way at an even speed, for as long as it lives.
//
// File fields: "RotationStart", "RotationEnd" (Euler angles in degrees, world).
class VaultCamera : public engine::Component {
public:
    static constexpr float kSwingSeconds = 3.0f;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;

private:
    static engine::Routine Swing(VaultCamera* self);

    glm::vec3 _rotationStart{0.0f};
    glm::vec3 _rotationEnd{0.0f};
};

}  // namespace game
