#pragma once

#include "engine/core/Fwd.h"
#include "game/core/Enums.h"
#include "game/model/config/BalanceFormula.h"

#include <cstdint>
#include <vector>

namespace game {

// The balance of one facility on one map. Its four formulas are read by level: a facility at
// level L takes GetProcessing(L) seconds per cycle, earns GetIncome(L) per money cycle (before the
// map's multiplier), needs GetUpgrade(L + 1) money to reach L + 1, and reaching L grants
// GetXperience(L) experience.
class FacilityInfo {
public:
    eFacility Facility = eFacility::Undefined;
    eFacilityReward RewardType = eFacilityReward::Undefined;
    ePlayerParam RewardParam = ePlayerParam::Undefined;  // the need refilled by PlayerParam
    bool SelfComplete = false;  // may finish the cycle under way without the player
    bool IdleFacility = false;  // processes on its own once unlocked
    int32_t UnlocksAtPlayerLevel = -1;
    int32_t LevelCap = -1;               // -1: no cap
    int32_t ManagerIntroductionAt = -1;  // facility level a manager comes at; -1: never
    bool ManagerCanSleep = false;

    const BalanceFormula& GetProcessingFormula(int32_t level) const;
    const BalanceFormula& GetIncomeFormula(int32_t level) const;
    const BalanceFormula& GetUpgradeFormula(int32_t level) const;
    const BalanceFormula& GetXperienceFormula(int32_t level) const;

    // The segment's value at `level`, rounded half to even.
    double GetProcessing(int32_t level) const;
    double GetIncome(int32_t level) const;
    double GetUpgrade(int32_t level) const;
    double GetXperience(int32_t level) const;

    const std::vector<BalanceFormula>& ProcessingFormula() const { return _processingFormula; }
    const std::vector<BalanceFormula>& IncomeFormula() const { return _incomeFormula; }
    const std::vector<BalanceFormula>& UpgradeFormula() const { return _upgradeFormula; }
    const std::vector<BalanceFormula>& XpRewardFormula() const { return _xpRewardFormula; }
    void SetProcessingFormula(std::vector<BalanceFormula> segments);
    void SetIncomeFormula(std::vector<BalanceFormula> segments);
    void SetUpgradeFormula(std::vector<BalanceFormula> segments);
    void SetXpRewardFormula(std::vector<BalanceFormula> segments);

    void Read(const engine::JsonRead& at);

private:
    std::vector<BalanceFormula> _processingFormula;
    std::vector<BalanceFormula> _incomeFormula;
    std::vector<BalanceFormula> _upgradeFormula;
    std::vector<BalanceFormula> _xpRewardFormula;
};

}  // namespace game
