#pragma once

namespace game {

class Facility;

// Money a second a facility brings at its level while it runs.
double WorkRate(const Facility& facility);

// Money a second the facility's next level adds, as a player reckons it. A
// facility that runs only while someone stands at it adds only by how much
// working it would beat the facility the player works now (`workedRate`),
// unless the next level hires its manager: then all its income comes by itself.
double UpgradeGain(const Facility& facility, bool needsWorker, bool isWorked, double workedRate);

}  // namespace game
