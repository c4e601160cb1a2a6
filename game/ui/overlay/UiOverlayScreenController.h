#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// The full-screen cover shown while the game loads.
class UiOverlayScreenController : public engine::Component {
public:
    // Opaque and catching every touch.
    void Show();
    // Transparent and letting touches through.
    void Hide();
    bool IsShown() const;

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
