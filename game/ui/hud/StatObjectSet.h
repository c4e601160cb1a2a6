#pragma once

#include "game/core/Enums.h"

#include "engine/core/Ref.h"
#include "engine/data/FieldRegistry.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

class UIPlayerParamCell;

// One gauge of the needs panel: {"Param": "Hunger", "Cell": "#hungerCell"}.
// Only the cell is used; the cell knows its own need.
struct StatObjectSet {
    ePlayerParam Param = ePlayerParam::Undefined;
    engine::Ref<UIPlayerParamCell> Cell;
};

void ReadValue(const nlohmann::json& j, StatObjectSet& out, engine::LoadContext& ctx);

}  // namespace game
