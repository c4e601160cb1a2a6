#pragma once

namespace game {

class Facility;
class FacilityZone;

// Whether a processing zone earns only while someone stands in it, as a
// player sees it: not an idle facility, and no manager working there. A line
// whose manager has not come yet is worked like any other facility.
bool NeedsWorker(const FacilityZone& zone, const Facility& facility);

// Whether the facility's lock sign is gone at the player's level.
bool IsUnlocked(const Facility& facility, int playerLevel);

// Whether a storage zone shows bundles to pick up. Money the model holds but
// the stack does not show yet (a primed first cycle) is not worth the walk.
bool ShowsMoney(const FacilityZone& zone);

}  // namespace game
