/*
 * Instantiates named templates under one parent transform and hands the new object, or nullptr, to
 * the caller.
 */
#include "game/ui/overlay/UiOverlayNonInteractiveController.h"

#include "engine/core/Log.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Templates.h"

namespace game {

engine::Transform* UiOverlayNonInteractiveController::holder() const {
    // Without a wired holder, spawned objects go under this component's own transform.
    return _holder ? &_holder->transform() : &transform();
}

engine::Object* UiOverlayNonInteractiveController::SpawnObject(const std::string& templateName) {
    engine::Object* obj = engine::Templates::Instantiate(templateName, holder());
    // Only logged here; the caller still receives nullptr and must check for it.
    if (!obj) engine::Log::Warning("overlay: could not spawn ", templateName);
    return obj;
}

void UiOverlayNonInteractiveController::DescribeFields(engine::FieldSet& f) {
    f.Field("Holder", &UiOverlayNonInteractiveController::_holder);
}

}  // namespace game
