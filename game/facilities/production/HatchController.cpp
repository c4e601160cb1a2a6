/*
 * Opens and closes a hatch by setting one animator flag, and tells callers which transform should
 * hold the items.
 */
#include "game/facilities/production/HatchController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

namespace game {

namespace {
const int32_t kHatchOpened = engine::Animator::StringToHash("HatckOpened");
}

void HatchController::DescribeFields(engine::FieldSet& f) {
    f.Field("Animator", &HatchController::_animationController);
    f.Field("ItemHolder", &HatchController::_itemHolder);
}

void HatchController::Open() {
    SetOpened(true);
}

void HatchController::Close() {
    SetOpened(false);
}

// The state is recorded even without an animator, so _open follows the last request whether or not
// anything moves.
void HatchController::SetOpened(bool opened) {
    _open = opened;
    if (engine::Animator* animator = _animationController.Get())
        animator->SetBool(kHatchOpened, opened);
}

// Falls back to the hatch's own transform, so callers get a usable reference when no holder is
// set.
engine::Transform& HatchController::ItemHolder() const {
    if (engine::Object* holder = _itemHolder.Get()) return holder->transform();
    return transform();
}

}  // namespace game
