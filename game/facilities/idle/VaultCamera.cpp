/*
 * Sets the transform to the start angles, then runs one routine that swings it to the end angles
 * and back, awaiting each turn before the next.
 */
#include "game/facilities/idle/VaultCamera.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void VaultCamera::DescribeFields(engine::FieldSet& f) {
    f.Field("RotationStart", &VaultCamera::_rotationStart);
    f.Field("RotationEnd", &VaultCamera::_rotationEnd);
}

void VaultCamera::Start() {
    // The first turn runs from wherever the transform stands, so it must stand at the start angles
    // beforehand.
    transform().SetEulerAngles(_rotationStart);
    StartRoutine(Swing(this));
}

engine::Routine VaultCamera::Swing(VaultCamera* self) {
    while (true) {
        co_await engine::Tweens::RotateEuler(self->transform(), self->_rotationEnd, kSwingSeconds)
            .SetEase(engine::Ease::Linear);
        co_await engine::Tweens::RotateEuler(self->transform(), self->_rotationStart, kSwingSeconds)
            .SetEase(engine::Ease::Linear);
    }
}

}  // namespace game
