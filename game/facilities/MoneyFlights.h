#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace game {

// One bundle in flight. Rotation is Euler degrees; Tag carries the index of
// the spot the bundle flies to or from (the emitter's mesh-index slot).
struct MoneyFlight {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 Size{1.0f};
    float Age = 0;
    float Lifetime = 1;
    int32_t Tag = -1;

    // Alive time as a fraction of the lifetime (the emitter's alive percentage / 100).
    float AliveFraction() const { return Lifetime > 0 ? Age / Lifetime : 1.0f; }
};

// The particle buffer of one flight emitter: bundles are emitted one at a
// time, age, move by their velocity and die at the end of their lifetime. The
// owner steers the live ones after each Advance (its flight job). Capacity is
// kept, so a steady stream allocates nothing.
class MoneyFlights {
public:
    void Emit(const MoneyFlight& flight) { _live.push_back(flight); }
    // Ages every bundle by dt seconds and moves it; the ones past their
    // lifetime are gone afterwards.
    void Advance(float dt);
    void Clear() { _live.clear(); }

    std::span<MoneyFlight> Live() { return _live; }
    std::span<const MoneyFlight> Live() const { return _live; }
    size_t Count() const { return _live.size(); }

    // The draw matrices of the live bundles (translate, rotate, scale),
    // replacing `out`'s contents.
    void Matrices(std::vector<glm::mat4>& out) const;

private:
    std::vector<MoneyFlight> _live;
};

}  // namespace game
