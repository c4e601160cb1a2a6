#include "engine/physics/detail/TriggerTracker.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace engine {

namespace {

uint32_t Low(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t High(uint64_t key) {
    return static_cast<uint32_t>(key & 0xffffffffu);
}

void Send(Collider& self, Collider& other, bool enter) {
    // A copy: handlers may add or remove components of the object.
    std::vector<std::shared_ptr<Component>> components = self.object().components();
    for (auto& c : components) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}

}  // namespace

uint64_t TriggerTracker::PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

void TriggerTracker::Update(const std::vector<uint64_t>& touching, const LiveLookup& live) {
    // A collider that is off now leaves its pairs without an exit.
    std::erase_if(_reported, [&](uint64_t key) { return !live(Low(key)) || !live(High(key)); });

    std::vector<uint64_t> exits;
    std::vector<uint64_t> enters;
    std::vector<uint64_t> kept;
    std::set_difference(_reported.begin(), _reported.end(), touching.begin(), touching.end(),
                        std::back_inserter(exits));
    std::set_difference(touching.begin(), touching.end(), _reported.begin(), _reported.end(),
                        std::back_inserter(enters));
    std::set_intersection(_reported.begin(), _reported.end(), touching.begin(), touching.end(),
                          std::back_inserter(kept));
    _reported = std::move(kept);

    for (uint64_t key : exits) Report(key, false, live);
    // Only entries that reached someone count as reported, so a pair whose
    // collider went off during this delivery can enter again later.
    size_t before = _reported.size();
    for (uint64_t key : enters) {
        if (Report(key, true, live)) _reported.push_back(key);
    }
    std::inplace_merge(_reported.begin(), _reported.begin() + static_cast<std::ptrdiff_t>(before),
                       _reported.end());
}

bool TriggerTracker::Report(uint64_t key, bool enter, const LiveLookup& live) {
    uint32_t firstId = Low(key);
    uint32_t secondId = High(key);
    Collider* first = live(firstId);
    Collider* second = live(secondId);
    if (!first || !second) return false;
    if (second->isTrigger() && !first->isTrigger()) {
        std::swap(first, second);
        std::swap(firstId, secondId);
    }
    Send(*first, *second, enter);
    // The first object's handlers may have switched either collider off.
    first = live(firstId);
    second = live(secondId);
    if (first && second) Send(*second, *first, enter);
    return true;
}

}  // namespace engine
