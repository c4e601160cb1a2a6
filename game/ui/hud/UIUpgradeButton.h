#pragma once

#include "game/ui/buttons/UIBasicButton.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace game {

// A screen button that buys something: its name, "LVL {0}" and the price in
// the idle format, with one look while it can be pressed and another while it
// cannot.
class UIUpgradeButton : public UIBasicButton {
public:
    void SetInteractivity(bool active);
    void SetPrice(double price);
    void SetLevel(int32_t level);

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::UILabel> _name;
    engine::Ref<engine::UILabel> _level;
    engine::Ref<engine::UILabel> _price;
    engine::Ref<engine::Object> _activeState;
    engine::Ref<engine::Object> _disabledState;
};

}  // namespace game
