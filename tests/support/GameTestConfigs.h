#pragma once

#include "game/model/ModelFwd.h"
#include "game/model/config/Configs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game::testing {

// One formula piece: the value k from level `from` on.
std::vector<BalanceFormula> Static(double k, int32_t from = 1);

// A facility record with constant formulas: `seconds` a cycle, `income` a
// cycle, the given upgrade prices and `xp` a cycle.
FacilityInfo MakeFacility(eFacility type, eFacilityReward reward, double seconds, double income,
                          std::vector<BalanceFormula> upgrade, double xp);

// Three small maps in play order. Beggar: a money facility (3 s, 10 a cycle,
// upgrade 10 x level^2) and a happiness refill; no needs run down. Flats:
// multiplier 1.5, the bakery (items), a kitchen (hunger), an instant courier;
// both needs active. Mansion: the garage and a food production.
std::shared_ptr<Configs> MakeConfigs();

// The configuration service over the shipped records of the repository.
std::shared_ptr<ConfigsProviderService> ShippedConfigsService();

}  // namespace game::testing
