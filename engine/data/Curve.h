#pragma once

#include "engine/core/Fwd.h"

#include <vector>

namespace engine {

// A keyed float curve (float -> float), as authored in data.
//
// Between two keys the value follows a cubic Hermite spline: the left key's out-tangent and the
// right key's in-tangent are slopes (value per unit of time). Before the first key and after the
// last the curve holds the end key's value. An empty curve reads 0 everywhere; a curve of one key
// reads that key's value everywhere.
//
// In JSON: {"Keys": [[time, value, inTangent, outTangent], ...]}. A key may also be written
// [time, value] (flat tangents) or {"Time": t, "Value": v, "In": a, "Out": b} (missing members
// are 0). Keys are kept in rising time; keys given out of order are sorted (equal times keep
// their order, which makes a step).
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        float InTangent = 0;
        float OutTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    float Evaluate(float time) const;

    // Replaces the keys with those read at `at`; on a failure (recorded in `at`) they stay.
    bool Read(const JsonRead& at);

private:
    std::vector<Key> _keys;
};

}  // namespace engine
