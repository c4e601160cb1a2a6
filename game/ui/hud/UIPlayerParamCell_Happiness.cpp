/*
 * Adds a second label to the base gauge, showing the modifier as a percentage, so 1.25 reads
 * "125%".
 */
#include "game/ui/hud/UIPlayerParamCell_Happiness.h"

#include "engine/data/FieldRegistry.h"
#include "engine/ui/Label.h"

namespace game {

void UIPlayerParamCell_Happiness::UpdateData() {
    // Runs first because it refreshes the modifier read below.
    UIPlayerParamCell::UpdateData();
    if (engine::UILabel* label = _incomePercentile.Get())
        label->SetText(PercentText(CurrentModifier()));
}

void UIPlayerParamCell_Happiness::DescribeFields(engine::FieldSet& f) {
    UIPlayerParamCell::DescribeFields(f);
    f.Field("IncomePercentile", &UIPlayerParamCell_Happiness::_incomePercentile);
}

}  // namespace game
