#include "game/ui/hud/UIPlayerParamCell_Hunger.h"

#include "engine/data/FieldRegistry.h"

ENGINE_REGISTER_COMPONENT(game::UIPlayerParamCell_Hunger, "UIPlayerParamCell_Hunger");
