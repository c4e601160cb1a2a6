#pragma once

#include "engine/core/Fwd.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Which collider pairs have reported an entry and no exit yet, and the
// delivery of the step's reports (the rules are in PhysicsWorld.h). Pairs are
// keyed by the colliders' ids, which follow the order colliders were first
// enabled, so reports come in that order.
class TriggerTracker {
public:
    // The collider with this id if it takes part right now, else nullptr.
    using LiveLookup = std::function<Collider*(uint32_t)>;

    static uint64_t PairKey(uint32_t a, uint32_t b);

    // touching: the keys of the pairs that overlap after this step, sorted and
    // without repeats.
    void Update(const std::vector<uint64_t>& touching, const LiveLookup& live);

    size_t reportedCount() const { return _reported.size(); }

private:
    bool Report(uint64_t key, bool enter, const LiveLookup& live);

    std::vector<uint64_t> _reported;  // sorted
};

}  // namespace engine
