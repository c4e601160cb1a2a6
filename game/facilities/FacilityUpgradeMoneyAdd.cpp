/*
 * Sends a number of bundles from an origin to a target, spread over a given time. PushParticles
 * starts one delayed routine per bundle, Spawn launches it towards the target with some lift, and
 * Steer bends its path until it arrives. The target is shared, so the latest push decides where
 * waiting and flying bundles go.
 */
#include "game/facilities/FacilityUpgradeMoneyAdd.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void FacilityUpgradeMoneyAdd::DescribeFields(engine::FieldSet& f) {
    AMoneyFlightEmitter::DescribeFields(f);
    f.Field("Scale", &FacilityUpgradeMoneyAdd::_scale);
    f.Field("LaunchSpeed", &FacilityUpgradeMoneyAdd::_launchSpeed);
    f.Field("LaunchLift", &FacilityUpgradeMoneyAdd::_launchLift);
}

void FacilityUpgradeMoneyAdd::Awake() {
    _target = object().ref();
}

void FacilityUpgradeMoneyAdd::PushParticles(int count, float timeToSpawn, engine::Transform& target,
                                            engine::Transform& origin, const glm::vec3& offset) {
    // Changed before the count test, so a push of 0 still redirects live bundles.
    _target = target.object().ref();
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        // Four bundles over 1 s start at 0, 0.25, 0.5 and 0.75 s.
        const float delay = static_cast<float>(i) * timeToSpawn / static_cast<float>(count);
        StartRoutine(Spawn(this, delay, origin.object().ref(), offset));
    }
}

engine::Routine FacilityUpgradeMoneyAdd::Spawn(FacilityUpgradeMoneyAdd* self, float delay,
                                               engine::Ref<engine::Object> origin,
                                               glm::vec3 offset) {
    co_await engine::Seconds(delay);
    // Either object may have gone during the delay; the bundle is then dropped.
    engine::Object* from = origin.Get();
    engine::Object* to = self->_target.Get();
    if (!from || !to) co_return;
    const glm::vec3 start = from->transform().position() + offset;
    // Faces the target horizontally: its height becomes the emitter's own, unless that is exactly
    // 0.
    glm::vec3 aim = to->transform().position();
    if (start.y != 0.0f) aim.y = start.y;
    glm::vec3 heading = aim - start;
    const float length = glm::length(heading);
    // When both points coincide the heading is zero, which avoids a division by zero and leaves
    // only the lift.
    heading = length > 0.00001f ? heading / length : glm::vec3(0.0f);
    // Yaw is measured from +Z: a heading along +X gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    self->Emit(start, self->_scale, glm::vec3(0.0f, yaw, 0.0f), -1,
               heading * self->_launchSpeed + glm::vec3(0.0f, self->_launchLift, 0.0f));
}

void FacilityUpgradeMoneyAdd::Steer(MoneyFlights& flights) {
    engine::Object* target = _target.Get();
    if (!target) return;
    const glm::vec3 point = target->transform().position();
    for (MoneyFlight& f : flights.Live()) {
        // Near zero for most of the flight, so the launch velocity shapes the path until the pull
        // takes over.
        const float w = std::clamp(std::pow(f.AliveFraction(), 9.0f), 0.0f, 1.0f);
        f.Position += (point - f.Position) * w;
    }
}

}  // namespace game
