#pragma once

#include "game/facilities/AMoneyFlightEmitter.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

namespace game {

// The banknotes a payment flies from the payer into an upgrade zone. Each
// note leaves the payer's position plus an offset heading for the target, and
// the flight job homes it in on the followed target ever harder towards the
// end of its life (weight alive-fraction^9).
class FacilityUpgradeMoneyAdd : public AMoneyFlightEmitter {
public:
    FacilityUpgradeMoneyAdd() { SetStartLifetime(0.5f); }

    // Follows `target` from now on and emits `count` notes spread over
    // `timeToSpawn` seconds of game time (note i after i x timeToSpawn / count).
    void PushParticles(int count, float timeToSpawn, engine::Transform& target,
                       engine::Transform& origin, const glm::vec3& offset);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Steer(MoneyFlights& flights) override;

private:
    static engine::Routine Spawn(FacilityUpgradeMoneyAdd* self, float delay,
                                 engine::Ref<engine::Object> origin, glm::vec3 offset);

    engine::Ref<engine::Object> _target;
    glm::vec3 _scale{0.35f};
    float _launchSpeed = 1.5f;
    float _launchLift = 2.5f;
};

}  // namespace game
