/*
 * Holds keys sorted by time and interpolates between neighbours with cubic Hermite segments. Read
 * parses keys from JSON through ReadKey and hands them to SetKeys, whose sorting Evaluate depends
 * on for its binary search.
 */
#include "engine/data/Curve.h"

#include "engine/data/JsonRead.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool ReadKey(const JsonRead& at, Curve::Key& key) {
    const nlohmann::json& value = at.Value();
    if (value.is_array()) {
        if (value.size() != 2 && value.size() != 4) {
            at.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        // With two elements the tangents keep the values the key came with.
        bool ok = at.At(0).Read(key.Time) && at.At(1).Read(key.Value);
        if (ok && value.size() == 4)
            ok = at.At(2).Read(key.InTangent) && at.At(3).Read(key.OutTangent);
        return ok;
    }
    if (value.is_object()) {
        at.Get("Time", key.Time);
        at.Get("Value", key.Value);
        at.Get("In", key.InTangent);
        at.Get("Out", key.OutTangent);
        return at.Ok();
    }
    at.Fail("expected a key: [time, value, inTangent, outTangent]");
    return false;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) {
    SetKeys(std::move(keys));
}

// The stable sort keeps the given order of keys with equal times, which makes a step: with [0,0],
// [1,5], [1,9], [2,9] the curve approaches 5 before time 1 and gives 9 at 1.
void Curve::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.Time < b.Time; });
    _keys = std::move(keys);
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN compares false everywhere; treat it as "before the curve" rather than index past it.
    if (!(time > _keys.front().Time)) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;

    // First key strictly after `time`; it exists and is not the first key by the tests above.
    auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                  [](float t, const Key& k) { return t < k.Time; });
    const Key& b = *right;
    const Key& a = *(right - 1);
    const float span = b.Time - a.Time;  // > 0: a.Time <= time < b.Time
    const float s = (time - a.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by span to fit s. From (0,0) to
    // (2,4) with zero tangents, time 1 gives s = 0.5, h01 = 0.5 and the result 2; an OutTangent of
    // 2 adds 0.125 * 2 * 2 = 0.5.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

bool Curve::Read(const JsonRead& at) {
    if (at.IsMissing()) return false;
    if (!at.Value().is_object()) {
        at.Fail("expected a curve: {\"Keys\": [[time, value, inTangent, outTangent], ...]}");
        return false;
    }
    // Keys are gathered in a local list, so a failed read leaves the curve's present keys as they
    // were.
    std::vector<Key> keys;
    at.GetList("Keys", keys, [](const JsonRead& element, Key& key) { ReadKey(element, key); });
    if (!at.Ok()) return false;
    SetKeys(std::move(keys));
    return true;
}

}  // namespace engine
