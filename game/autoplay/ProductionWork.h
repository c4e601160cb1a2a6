#pragma once

namespace game {

class Facility;
class FacilityZone;

// Whether a processing zone earns only while someone stands in it, as a
// player sees it: not an idle facility, and no manager working there. A line
// whose manager has not come yet is worked like any other facility.
bool NeedsWorker(const FacilityZone& zone, const Facility& facility);

}  // namespace game
