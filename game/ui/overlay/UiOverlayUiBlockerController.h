#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// A full-screen catcher of every touch, raised during scene transitions. It
// starts unblocked.
class UiOverlayUiBlockerController : public engine::Component {
public:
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
