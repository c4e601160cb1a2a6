/*
 * Launches one bundle per stack index, each from its own routine, and steers it to the spot its
 * tag names. SetupParcicles has to run first, since Steer looks the tag up in the copied
 * positions.
 */
#include "game/facilities/FacilityStorageMoneyStore.h"

#include "engine/data/FieldRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kStagger = 0.075f;
constexpr float kLandEarly = 0.08f;
}  // namespace

void FacilityStorageMoneyStore::DescribeFields(engine::FieldSet& f) {
    AMoneyFlightEmitter::DescribeFields(f);
}

void FacilityStorageMoneyStore::SetupParcicles(std::span<const glm::vec3> positions,
                                               const glm::vec3& scale, const glm::vec3& rotation) {
    _scale = scale;
    _rotation = rotation;
    _origins.assign(positions.begin(), positions.end());
}

void FacilityStorageMoneyStore::PushToStore(const std::vector<int>& indexes,
                                            const glm::vec3& origin,
                                            std::function<void(int)> callback) {
    // The delay follows the place in the list, not the spot: indexes 7 and 3 start at 0 and 0.075
    // s.
    for (size_t n = 0; n < indexes.size(); ++n) {
        StartRoutine(Flight(this, indexes[n], static_cast<int>(n), origin, callback));
    }
}

engine::Routine FacilityStorageMoneyStore::Flight(FacilityStorageMoneyStore* self, int index,
                                                  int order, glm::vec3 origin,
                                                  std::function<void(int)> callback) {
    co_await engine::Seconds(order * kStagger);
    self->Emit(origin, self->_scale, glm::vec3(0.0f), index);
    // A lifetime of 0.5 s waits 0.42 s; one under 0.08 s calls back without a negative wait.
    co_await engine::Seconds(std::max(self->StartLifetime() - kLandEarly, 0.0f));
    if (callback) callback(index);
}

void FacilityStorageMoneyStore::Steer(MoneyFlights& flights) {
    for (MoneyFlight& f : flights.Live()) {
        if (f.Tag < 0 || f.Tag >= static_cast<int32_t>(_origins.size())) continue;
        // The share of the remaining distance covered per call: about 0.002 at half life, 0.39 at
        // 0.9 and 1 at the end.
        const float w = std::clamp(std::pow(f.AliveFraction(), 9.0f), 0.0f, 1.0f);
        f.Position += (_origins[static_cast<size_t>(f.Tag)] - f.Position) * w;
        f.Rotation += (_rotation - f.Rotation) * w;
    }
}

}  // namespace game
