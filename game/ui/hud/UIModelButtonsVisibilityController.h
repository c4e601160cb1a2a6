#pragma once

#include "game/ui/hud/UIModelVisibilityFollower.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// Shows its holder exactly while the UI model does not hide the buttons.
class UIModelButtonsVisibilityController : public UIModelVisibilityFollower {
public:
    static void DescribeFields(engine::FieldSet& f);

protected:
    engine::Event<>& Changed(UIModel& model) const override;
    void Apply(const UIModel& model) override;

private:
    engine::Ref<engine::Object> _holder;
};

}  // namespace game
