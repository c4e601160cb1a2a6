#pragma once

#include "game/ui/hud/UIModelVisibilityFollower.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// Makes the HUD invisible (opacity 0) while the UI model hides it; the HUD
// stays active and keeps following its models meanwhile.
class UIModelHUDVisibilityController : public UIModelVisibilityFollower {
public:
    static void DescribeFields(engine::FieldSet& f);

protected:
    engine::Event<>& Changed(UIModel& model) const override;
    void Apply(const UIModel& model) override;

private:
    engine::Ref<engine::CanvasGroup> _holder;
};

}  // namespace game
