#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"

#include <glm/vec2.hpp>
#include <string>

namespace game {

class InputService;

// Spawns the tap effect (`_tapAnim`, a template with a TapEffect) at a window
// pixel, as a child of this object, which must be a rectangle of a screen
// canvas. The copy removes itself after 1 s of game time. The facility
// buttons call Tap() when pressed.
class ScreenTapController : public engine::Component {
public:
    static constexpr float TAP_LIFETIME = 1.0f;

    // At the input service's last touch position; nothing without the service.
    void Tap();
    // At a window pixel (top-left origin).
    void Tap(glm::vec2 screenPosition);

    void SetTapTemplate(std::string name) { _tapAnim.path = std::move(name); }
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<InputService> _inputService;
    engine::TemplateRef _tapAnim;
};

}  // namespace game
