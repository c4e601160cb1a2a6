/*
 * Emits a bundle at each collected spot and pulls the live ones towards a single followed object.
 * The target and offset are shared by all bundles, so a new push also redirects those still in
 * flight.
 */
#include "game/facilities/FacilityStorageMoneyTake.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

#include <algorithm>
#include <cmath>

namespace game {

void FacilityStorageMoneyTake::DescribeFields(engine::FieldSet& f) {
    AMoneyFlightEmitter::DescribeFields(f);
}

void FacilityStorageMoneyTake::Awake() {
    // Until the first push the emitter's own object is the target.
    _currentTarget = object().ref();
}

void FacilityStorageMoneyTake::SetupParcicles(std::span<const glm::vec3> positions,
                                              const glm::vec3& scale, const glm::vec3& rotation) {
    _scale = scale;
    _rotation = rotation;
    _origins.assign(positions.begin(), positions.end());
}

void FacilityStorageMoneyTake::PushToTarget(const std::vector<int>& indexes,
                                            engine::Transform& target, const glm::vec3& offset) {
    _currentTarget = target.object().ref();
    _offset = offset;
    for (int index : indexes) {
        // Skips indexes without a stored position, which is every index before SetupParcicles has
        // run.
        if (index < 0 || index >= static_cast<int>(_origins.size())) continue;
        Emit(_origins[static_cast<size_t>(index)], _scale, _rotation, index);
    }
}

void FacilityStorageMoneyTake::Steer(MoneyFlights& flights) {
    // A target that is gone leaves the bundles where they fly; they die with their lifetime.
    engine::Object* target = _currentTarget.Get();
    if (!target) return;
    const glm::vec3 point = target->transform().position() + _offset;
    for (MoneyFlight& f : flights.Live()) {
        // About 0.008 at half life and 0.48 at 0.9, so bundles hang back and then rush in, even at
        // a moving target.
        const float w = std::clamp(std::pow(f.AliveFraction(), 7.0f), 0.0f, 1.0f);
        f.Position += (point - f.Position) * w;
    }
}

}  // namespace game
