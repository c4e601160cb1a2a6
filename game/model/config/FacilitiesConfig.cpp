/*
 * Copies the balance values shared by facilities from a JSON object into the fields. The strings
 * are the keys of the data file, so a renamed key has to change here and in the data together,
 * while the defaults stand in the header.
 */
#include "game/model/config/FacilitiesConfig.h"

#include "engine/data/JsonRead.h"

namespace game {

void FacilitiesConfig::Read(const engine::JsonRead& at) {
    at.Get("BucksPerIncome", BucksPerIncome);
    at.Get("FacilityInteractionDelay", FacilityInteractionDelay);
    at.Get("UpgradeDelayTime", UpgradeDelayTime);
    at.Get("UpgradeNextLevelDelayTime", UpgradeNextLevelDelayTime);
    at.Get("UpgradeTakeMoneyTick", UpgradeTakeMoneyTick);
    at.Get("UpgradeParticlesPerTick", UpgradeParticlesPerTick);
    at.Get("UpgradeTicksRequired", UpgradeTicksRequired);
    at.Get("UpgradeTickMinPrice", UpgradeTickMinPrice);
    at.Get("VfxSpawnOffset", VfxSpawnOffset);
    at.Get("VfxCollectOffset", VfxCollectOffset);
    at.Get("ManagerSleepLimit", ManagerSleepLimit);
    at.Get("ManagerSleepChance", ManagerSleepChance);
    at.Get("ManagerWakeUpTime", ManagerWakeUpTime);
}

}  // namespace game
