/*
 * Binds the shared gauge to the hunger need; reading, drawing and bouncing all come from the base
 * class.
 */
#pragma once

#include "game/ui/hud/UIPlayerParamCell.h"

namespace game {

// The hunger gauge.
class UIPlayerParamCell_Hunger : public UIPlayerParamCell {
public:
    ePlayerParam ParamType() const override { return ePlayerParam::Hunger; }
    static void DescribeFields(engine::FieldSet& f) { UIPlayerParamCell::DescribeFields(f); }
};

}  // namespace game
