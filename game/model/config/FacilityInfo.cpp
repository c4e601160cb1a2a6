/*
 * Holds the balance of one facility and answers questions about it by level. Read or the setters
 * fill four lists of formula segments; the getters then pick the segment for a level, and hand out
 * either that segment or its rounded value. Nothing is cached, so a replaced list counts from the
 * next call.
 */
#include "game/model/config/FacilityInfo.h"

#include "engine/data/JsonRead.h"

#include <utility>

namespace game {
namespace {

// The level is used twice: to choose the segment and as the input of its formula. Halves go to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4.
double RoundedValue(const std::vector<BalanceFormula>& segments, int32_t level) {
    return BalanceFormula::RoundHalfToEven(BalanceFormula::Select(segments, level).GetValue(level));
}

}  // namespace

// Gives the segment itself, for callers that need the unrounded value. Select works on the member
// list, so do not keep the reference across a setter or another Read.
const BalanceFormula& FacilityInfo::GetProcessingFormula(int32_t level) const {
    return BalanceFormula::Select(_processingFormula, level);
}
const BalanceFormula& FacilityInfo::GetIncomeFormula(int32_t level) const {
    return BalanceFormula::Select(_incomeFormula, level);
}
const BalanceFormula& FacilityInfo::GetUpgradeFormula(int32_t level) const {
    return BalanceFormula::Select(_upgradeFormula, level);
}
const BalanceFormula& FacilityInfo::GetXperienceFormula(int32_t level) const {
    return BalanceFormula::Select(_xpRewardFormula, level);
}

double FacilityInfo::GetProcessing(int32_t level) const {
    return RoundedValue(_processingFormula, level);
}
double FacilityInfo::GetIncome(int32_t level) const {
    return RoundedValue(_incomeFormula, level);
}
double FacilityInfo::GetUpgrade(int32_t level) const {
    return RoundedValue(_upgradeFormula, level);
}
double FacilityInfo::GetXperience(int32_t level) const {
    return RoundedValue(_xpRewardFormula, level);
}

// Replaces the whole list. The parameter is taken by value and moved in, so a caller that gives up
// its vector pays for no copy.
void FacilityInfo::SetProcessingFormula(std::vector<BalanceFormula> segments) {
    _processingFormula = std::move(segments);
}
void FacilityInfo::SetIncomeFormula(std::vector<BalanceFormula> segments) {
    _incomeFormula = std::move(segments);
}
void FacilityInfo::SetUpgradeFormula(std::vector<BalanceFormula> segments) {
    _upgradeFormula = std::move(segments);
}
void FacilityInfo::SetXpRewardFormula(std::vector<BalanceFormula> segments) {
    _xpRewardFormula = std::move(segments);
}

void FacilityInfo::Read(const engine::JsonRead& at) {
    at.Get("Facility", Facility);
    // Tested only while the reader is still good: after a failed read the field may hold its
    // Undefined default, and this message would hide the real cause.
    if (at.Ok() && Facility == eFacility::Undefined) {
        at.FailAt("Facility", "names no facility");
    }
    at.Get("RewardType", RewardType);
    at.Get("RewardParam", RewardParam);
    at.Get("SelfComplete", SelfComplete);
    at.Get("IdleFacility", IdleFacility);
    at.Get("UnlocksAtPlayerLevel", UnlocksAtPlayerLevel);
    at.Get("LevelCap", LevelCap);
    at.Get("ManagerIntroductionAt", ManagerIntroductionAt);
    at.Get("ManagerCanSleep", ManagerCanSleep);
    BalanceFormula::ReadSegments(at, "ProcessingFormula", _processingFormula);
    BalanceFormula::ReadSegments(at, "IncomeFormula", _incomeFormula);
    BalanceFormula::ReadSegments(at, "UpgradeFormula", _upgradeFormula);
    BalanceFormula::ReadSegments(at, "XpRewardFormula", _xpRewardFormula);
}

}  // namespace game
