/*
 * Places a copy of the tap template at a window pixel and hands its removal to the copy's
 * TapEffect. Tap() only supplies the last touch position and passes on to the overload that does
 * the work.
 */
#include "game/input/ScreenTapController.h"

#include "game/input/InputService.h"
#include "game/input/RectTransformExtensions.h"
#include "game/input/TapEffect.h"

#include "engine/core/Object.h"
#include "engine/data/Templates.h"
#include "engine/inject/Injector.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScreenTapController::Inject(engine::Injector& injector) {
    injector.Into(_inputService);
}

void ScreenTapController::Tap() {
    if (auto* input = _inputService.Get()) Tap(input->LastScreenPosition());
}

void ScreenTapController::Tap(glm::vec2 screenPosition) {
    if (_tapAnim.empty()) return;
    // Parented on creation, before it is placed, since the anchored position is worked out in the
    // parent's units.
    engine::Object* copy = engine::Templates::Instantiate(_tapAnim.path, &transform());
    if (!copy) return;
    copy->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // UI is laid out in canvas units, so the pixel becomes the anchored
    // position that lands the effect's pivot on it.
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
        copy->transform().SetLocalPosition(glm::vec3(0.0f));
        rt->anchoredPosition = exAnchoredPositionAt(*rt, screenPosition);
    } else {
        copy->transform().SetLocalPosition(glm::vec3(screenPosition, 0.0f));
    }
    auto* effect = copy->GetComponent<TapEffect>();
    // A template without the effect gets a default one, so that its copy still removes itself.
    if (!effect) effect = copy->AddComponent<TapEffect>();
    effect->SetDestroyDelay(TAP_LIFETIME);
}

void ScreenTapController::DescribeFields(engine::FieldSet& f) {
    f.Field("TapAnim", &ScreenTapController::_tapAnim);
}

}  // namespace game
