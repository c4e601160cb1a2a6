#pragma once

#include "game/facilities/MoneyFlights.h"

#include "engine/core/Fwd.h"
#include "engine/render/RenderContributor.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace game {

// A money-flight emitter: bundles emitted one by one, aged and steered once a
// frame after the routines (game time), drawn as copies of the bundle mesh in
// one instanced draw while any flies. Subclasses steer the live bundles (their
// flight job) in Steer, which runs right after the buffer has advanced.
class AMoneyFlightEmitter : public engine::RenderContributor {
public:
    // Seconds a bundle flies (the emitter's constant start lifetime).
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    const MoneyFlights& Flights() const { return _flights; }

    void Contribute(engine::RenderFrame& frame) override;

    static void DescribeFields(engine::FieldSet& f);

protected:
    void LateUpdate() override;
    virtual void Steer(MoneyFlights& flights) = 0;

    // Emits one bundle at `position` that lives StartLifetime seconds.
    MoneyFlight& Emit(const glm::vec3& position, const glm::vec3& size, const glm::vec3& rotation,
                      int32_t tag, const glm::vec3& velocity = glm::vec3(0.0f));

private:
    float _startLifetime = 0.6f;
    MoneyFlights _flights;
    std::vector<glm::mat4> _matrices;
};

}  // namespace game
