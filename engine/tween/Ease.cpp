/*
 * Computes tween curves as pure functions of progress, with no state. Both functions settle the
 * ends and NaN before any curve runs, so the formulas only see t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are returned as they are: a sine or a power need not round to
    // exactly 0 or 1, and a tween must land on its end value.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    // Progress left to run. An Out curve is its In curve mirrored, 1 - f(u), and an InOut curve
    // joins two half-size copies that meet at 0.5: for InOutQuad, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - u * u * u * u * u;
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63; t = 0.5 gives about
            // -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack:
            return 1 - u * u * ((kBack + 1) * u - kBack);
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float s = 2 * t;
                return s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
            }
            const float s = 2 * u;
            return 1 - s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
        }
    }
    // Reached only by a number outside the enum, which then runs linearly.
    return t;
}

float PunchWave(float t, float vibrato, float elasticity) {
    if (!(t > 0) || t >= 1) return 0;
    // Half a wave is a single swing that never turns negative, so elasticity has no effect on it.
    const float waves = vibrato > 0 ? vibrato : 0.5f;
    float swing = std::sin(2 * kPi * waves * t);
    // With one wave and elasticity 0.5, t = 0.75 gives sin = -1, scaled to -0.5, then faded by
    // 0.25 to -0.125.
    if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return swing * (1 - t);
}

}  // namespace engine
