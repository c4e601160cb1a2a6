#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

// Waiting spots, front of the queue first, and the occupiers in queue order:
// occupier i stands on spot i, and there are never more occupiers than spots.
// T is a handle type (a pointer or Ref) whose value-initialised state is
// "nothing" and which compares by identity. The owner calls InitQueue first,
// then adds the spots.
template <class T>
class GenericQueue {
public:
    void InitQueue() {
        _queueSpots = {};
        _occupiers = {};
    }
    void AddSpot(const glm::vec3& queueSpot) { _queueSpots.push_back(queueSpot); }

    // Joins at the back; false when every spot is taken (nothing changes).
    bool Enqueue(const T& occupier) {
        if (IsQueueFull()) return false;
        _occupiers.push_back(occupier);
        return true;
    }
    // The front occupier, removed; nothing when the queue is empty.
    T Dequeue() {
        if (_occupiers.empty()) return T{};
        T front = _occupiers.front();
        _occupiers.erase(_occupiers.begin());
        return front;
    }
    // Takes the occupier out wherever it stands; those behind move up a spot.
    void Dequeue(const T& occupier) {
        auto it = std::find(_occupiers.begin(), _occupiers.end(), occupier);
        if (it != _occupiers.end()) _occupiers.erase(it);
    }

    // The spot the next occupier would take; the zero point when full.
    bool TryGetLastFreePosition(glm::vec3& spot) const {
        if (IsQueueFull()) {
            spot = glm::vec3(0.0f);
            return false;
        }
        spot = _queueSpots[_occupiers.size()];
        return true;
    }
    // The spot, scattered in the ground plane (x, z) within `randomOffset`.
    bool TryGetSpotAt(int idx, glm::vec3& spot, float randomOffset = 0.0f) const {
        if (idx < 0 || idx >= static_cast<int>(_queueSpots.size())) {
            spot = glm::vec3(0.0f);
            return false;
        }
        spot = _queueSpots[static_cast<size_t>(idx)];
        if (randomOffset > 0.0f) {
            const glm::vec2 offset = engine::Random::InsideUnitCircle() * randomOffset;
            spot.x += offset.x;
            spot.z += offset.y;
        }
        return true;
    }
    bool TryGetSpotFor(const T& occupier, glm::vec3& spot) const {
        auto it = std::find(_occupiers.begin(), _occupiers.end(), occupier);
        const size_t index = static_cast<size_t>(it - _occupiers.begin());
        if (it == _occupiers.end() || index >= _queueSpots.size()) {
            spot = glm::vec3(0.0f);
            return false;
        }
        spot = _queueSpots[index];
        return true;
    }
    bool TryGetOccupierAt(int idx, T& occupier) const {
        if (idx < 0 || idx >= static_cast<int>(_occupiers.size())) {
            occupier = T{};
            return false;
        }
        occupier = _occupiers[static_cast<size_t>(idx)];
        return true;
    }
    bool IsInQueue(const T& occupier) const {
        return std::find(_occupiers.begin(), _occupiers.end(), occupier) != _occupiers.end();
    }

    int QueueTotalCapacity() const { return static_cast<int>(_queueSpots.size()); }
    int QueueLeftCapacity() const { return QueueTotalCapacity() - QueueOccupiedCount(); }
    int QueueOccupiedCount() const { return static_cast<int>(_occupiers.size()); }
    bool IsQueueEmpty() const { return _occupiers.empty(); }
    bool IsQueueFull() const { return _occupiers.size() >= _queueSpots.size(); }

    void Clear() {
        _queueSpots.clear();
        _occupiers.clear();
    }

private:
    std::vector<glm::vec3> _queueSpots;
    std::vector<T> _occupiers;
};

}  // namespace game
