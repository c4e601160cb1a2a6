#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// A second full-screen touch catcher whose state other UI watches (the button
// bar slides away while it is up). It starts unblocked, raising the event once.
class UiOverlayInputBlockerController : public engine::Component {
public:
    // Raised after every Block and Unblock.
    engine::Event<> OnUiBlockStatusUpdate;

    void Block();
    void Unblock();
    bool IsUiBlocked() const;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Object> _inputBlocker;
};

}  // namespace game
