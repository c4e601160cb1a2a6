/*
 * Writes an upgrade's level, price and pressable state into the labels and objects wired in the
 * scene. Each reference is checked on its own, so a template that lacks one part still updates the
 * rest.
 */
#include "game/ui/hud/UIUpgradeButton.h"

#include "game/utils/TextFormatterExtensions.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

void UIUpgradeButton::SetInteractivity(bool active) {
    UIBasicButton::SetInteractivity(active);
    if (engine::Object* state = _activeState.Get()) state->SetActive(active);
    // Always the opposite of the active look, so the two never show together.
    if (engine::Object* state = _disabledState.Get()) state->SetActive(!active);
}

void UIUpgradeButton::SetPrice(double price) {
    if (engine::UILabel* label = _price.Get()) label->SetText(exToIdleFormat(price, 1, 1));
}

void UIUpgradeButton::SetLevel(int32_t level) {
    // Level 7 reads "LVL 7".
    if (engine::UILabel* label = _level.Get()) label->SetText("LVL " + std::to_string(level));
}

void UIUpgradeButton::DescribeFields(engine::FieldSet& f) {
    // Without the base call the inherited fields would not be described.
    UIBasicButton::DescribeFields(f);
    f.Field("Name", &UIUpgradeButton::_name)
        .Field("Level", &UIUpgradeButton::_level)
        .Field("Price", &UIUpgradeButton::_price)
        .Field("ActiveState", &UIUpgradeButton::_activeState)
        .Field("DisabledState", &UIUpgradeButton::_disabledState);
}

}  // namespace game
