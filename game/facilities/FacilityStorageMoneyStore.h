#pragma once

#include "game/facilities/AMoneyFlightEmitter.h"

#include "engine/core/Fwd.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

#include <functional>
#include <span>
#include <vector>

namespace game {

// Flies new bundles from where a facility finished its cycle onto their spots
// of the money stack. Each bundle carries its spot index; the flight job pulls
// it onto that spot and turns it into the stack's bundle rotation, ever harder
// towards the end of its life (weight alive-fraction^9).
class FacilityStorageMoneyStore : public AMoneyFlightEmitter {
public:
    // Keeps the spot positions (copied into the job's buffer), the bundles'
    // size and their landing rotation (Euler degrees).
    void SetupParcicles(std::span<const glm::vec3> positions, const glm::vec3& scale,
                        const glm::vec3& rotation);
    // The n-th index flies 0.075 s after the one before it; `callback(index)`
    // runs 0.08 s before its bundle lands. Flights are routines of this
    // component: disabling it drops those not yet landed.
    void PushToStore(const std::vector<int>& indexes, const glm::vec3& origin,
                     std::function<void(int)> callback);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Steer(MoneyFlights& flights) override;

private:
    static engine::Routine Flight(FacilityStorageMoneyStore* self, int index, int order,
                                  glm::vec3 origin, std::function<void(int)> callback);

    std::vector<glm::vec3> _origins;
    glm::vec3 _scale{1.0f};
    glm::vec3 _rotation{0.0f};
};

}  // namespace game
