/*
 * Small yes-or-no tests on zones and facilities, which keep no state of their own.
 */
#include "game/autoplay/ProductionWork.h"

#include "game/facilities/FacilityProcessingZone.h"
#include "game/facilities/FacilityStorageMoney.h"
#include "game/facilities/FacilityStorageZone.h"
#include "game/model/Facility.h"

namespace game {

// A zone that is no processing zone has no manager to look for, so only idleness rules it out.
bool NeedsWorker(const FacilityZone& zone, const Facility& facility) {
    if (facility.IsIdle()) return false;
    // The manager standing at the line is what tells a player it runs alone.
    const auto* processing = dynamic_cast<const FacilityProcessingZone*>(&zone);
    return !(processing && processing->IsManagerActive());
}

bool IsUnlocked(const Facility& facility, int playerLevel) {
    return playerLevel >= facility.UnlockLevel();
}

// Without a storage zone or its renderer the answer is yes; only a stack showing nothing gives no.
bool ShowsMoney(const FacilityZone& zone) {
    const auto* storage = dynamic_cast<const FacilityStorageZone*>(&zone);
    if (!storage || !storage->MoneyRenderer()) return true;
    return storage->MoneyRenderer()->FilledCount() > 0;
}

}  // namespace game
