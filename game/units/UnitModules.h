#pragma once

#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

namespace game {

class UnitAnimate;
class UnitMove;
class UnitObjects;
class UnitStats;

// The parts of one unit, wired once each time the unit is enabled and handed
// to its brain, its modules and the zones that drive it. Weak handles: a part
// reads empty once its object is gone. `Objects` may be absent.
struct UnitModules {
    engine::Ref<Unit> Self;
    engine::Ref<UnitMove> Move;
    engine::Ref<UnitAnimate> Animate;
    engine::Ref<UnitStats> Stats;
    engine::Ref<UnitObjects> Objects;
};

}  // namespace game
