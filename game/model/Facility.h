#pragma once

#include "game/core/Enums.h"
#include "game/model/FacilityData.h"
#include "game/model/config/FacilityInfo.h"

#include <cstdint>
#include <memory>

namespace game {

// The run-time view of one facility of the current map: its saved record
// (the very object inside MapsModelSave.Facilities) and its balance. Handed out
// as shared objects that stay readable after a map change replaces them.
class Facility {
public:
    Facility(std::shared_ptr<FacilityData> data, FacilityInfo info);

    eFacility Type() const { return _facilityData->Type; }
    int32_t Level() const { return _facilityData->FacilityLevel; }
    int32_t UnlockLevel() const { return _facilityInfo.UnlocksAtPlayerLevel; }
    bool IsMaxLevel() const;
    bool IsIdle() const { return _facilityInfo.IdleFacility; }
    bool ActiveManager() const;
    bool IsNextUpgradeManager() const;
    float ProcessingsTotal() const { return static_cast<float>(_facilityData->ProcessingsTotal); }
    // Fraction of the cycle done.
    float ProcessingProgress() const;
    // Seconds left of the cycle.
    float ProcessingLeft() const;
    // Fraction of the next level's price paid.
    float UpgradeProgress() const;
    double UpgradeMoneyLeft() const {
        return _facilityData->UpgradeRequired - _facilityData->UpgradeProgress;
    }
    double UpgradeMoneyRequired() const { return _facilityData->UpgradeRequired; }
    double IncomeStored() const { return _facilityData->IncomeStored; }
    int32_t IncomeProps() const { return _facilityData->IncomePropsCount; }
    bool CanAutocompleteProcessing() const { return _facilityInfo.SelfComplete; }
    bool CanManagerSleep() const { return _facilityInfo.ManagerCanSleep; }
    double XpReward() const { return _facilityInfo.GetXperience(Level()); }
    float ProcessingTime() const {
        return static_cast<float>(_facilityInfo.GetProcessing(Level()));
    }
    double IncomeReward() const { return _facilityInfo.GetIncome(Level()); }
    double UpgradePrice() const { return _facilityInfo.GetUpgrade(Level() + 1); }

    // The number of prop places the storage zone shows; -1 = no cap.
    void SetPropsCap(int32_t cap);
    // Starts a cycle of `time` seconds with `props` props waiting.
    void SetCustomProduction(float time, int32_t props);
    void SetCustomProduction(float time, int32_t props, double colelcted);

    const FacilityData& Data() const { return *_facilityData; }
    const FacilityInfo& Info() const { return _facilityInfo; }

private:
    std::shared_ptr<FacilityData> _facilityData;
    FacilityInfo _facilityInfo;
};

}  // namespace game
