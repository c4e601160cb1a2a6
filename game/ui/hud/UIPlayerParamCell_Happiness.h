#pragma once

#include "game/ui/hud/UIPlayerParamCell.h"

namespace game {

// The happiness gauge; it also shows the income modifier happiness gives.
class UIPlayerParamCell_Happiness : public UIPlayerParamCell {
public:
    ePlayerParam ParamType() const override { return ePlayerParam::Happiness; }
    void UpdateData() override;
    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::UILabel> _incomePercentile;
};

}  // namespace game
