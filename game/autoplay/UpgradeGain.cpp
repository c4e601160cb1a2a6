/*
 * Rates facilities and their upgrades in income per second, with zero for a facility without
 * processing time.
 */
#include "game/autoplay/UpgradeGain.h"

#include "game/model/Facility.h"

#include <algorithm>

namespace game {

double WorkRate(const Facility& facility) {
    return facility.ProcessingTime() > 0 ? facility.IncomeReward() / facility.ProcessingTime()
                                         : 0.0;
}

double UpgradeGain(const Facility& facility, bool needsWorker, bool isWorked, double workedRate) {
    const double seconds = facility.ProcessingTime();
    if (seconds <= 0) return 0.0;
    const double now = facility.IncomeReward() / seconds;
    const double next = facility.Info().GetIncome(facility.Level() + 1) / seconds;
    if (!needsWorker) return std::max(next - now, 0.0);
    if (facility.IsNextUpgradeManager()) return std::max(next, 0.0);
    if (isWorked) return std::max(next - now, 0.0);
    // If the next level earns 12 a second and the worked one 10, the gain is 2; against 15 it is
    // 0, never negative.
    return std::max(next - workedRate, 0.0);
}

}  // namespace game
