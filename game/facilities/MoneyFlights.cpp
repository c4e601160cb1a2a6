/*
 * Moves and ages the bundles in flight, drops the expired ones and turns the rest into draw
 * matrices.
 */
#include "game/facilities/MoneyFlights.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace game {

void MoneyFlights::Advance(float dt) {
    for (MoneyFlight& f : _live) {
        f.Age += dt;
        f.Position += f.Velocity * dt;
    }
    // Erasing shifts the survivors, so spans taken from Live() before this call must not be used
    // afterwards.
    std::erase_if(_live, [](const MoneyFlight& f) { return f.Age >= f.Lifetime; });
}

void MoneyFlights::Matrices(std::vector<glm::mat4>& out) const {
    out.clear();
    for (const MoneyFlight& f : _live) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), f.Position);
        m *= glm::mat4_cast(engine::EulerDegreesToQuat(f.Rotation));
        out.push_back(glm::scale(m, f.Size));
    }
}

}  // namespace game
