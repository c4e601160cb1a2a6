#include "game/ui/hud/UIPlayerParamCell_Hunger.h"

#include "engine/data/FieldRegistry.h"
