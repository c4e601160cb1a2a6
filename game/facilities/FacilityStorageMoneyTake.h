#pragma once

#include "game/facilities/AMoneyFlightEmitter.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace game {

// Flies picked-up bundles from their spots to the unit that collected them.
// The flight job homes every bundle in on the followed transform plus an
// offset, ever harder towards the end of its life (weight alive-fraction^7).
class FacilityStorageMoneyTake : public AMoneyFlightEmitter {
public:
    FacilityStorageMoneyTake() { SetStartLifetime(0.45f); }

    void SetupParcicles(std::span<const glm::vec3> positions, const glm::vec3& scale,
                        const glm::vec3& rotation);
    // Follows `target` (plus `offset`) from now on and emits one bundle at
    // each listed spot.
    void PushToTarget(const std::vector<int>& indexes, engine::Transform& target,
                      const glm::vec3& offset);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void Steer(MoneyFlights& flights) override;

private:
    std::vector<glm::vec3> _origins;
    glm::vec3 _scale{1.0f};
    glm::vec3 _rotation{0.0f};
    engine::Ref<engine::Object> _currentTarget;
    glm::vec3 _offset{0.0f};
};

}  // namespace game
