/*
 * Maps a progress value to its eased value with one closed-form polynomial per curve kind, holding
 * no state. The clamp comes first, so the formulas may assume t in [0, 1]; a then runs from -1 to
 * 0, which makes its powers vanish at the end.
 */
#include "game/utils/Ease.h"

#include <algorithm>

namespace game {

float Ease::Do(float t, EaseType type) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float a = t - 1.0f;
    switch (type) {
        case EaseType::instant:
            return 1.0f;
        case EaseType::linear:
            return t;
        case EaseType::easeIn_x2:
            return t * t;
        case EaseType::easeOut_x2:
            return t * (2.0f - t);
        case EaseType::easeInOut_x2:
            return t < 0.5f ? 2.0f * t * t : t * (4.0f - 2.0f * t) - 1.0f;
        case EaseType::easeIn_x3:
            return t * t * t;
        case EaseType::easeOut_x3:
            return a * a * a + 1.0f;
        case EaseType::easeInOut_x3:
            // The halves meet at t = 0.5: 4 * 0.125 and 4 * -0.125 + 1 both give 0.5.
            return t < 0.5f ? 4.0f * t * t * t : 4.0f * a * a * a + 1.0f;
        case EaseType::easeIn_x4:
            return t * t * t * t;
        case EaseType::easeOut_x4:
            // Even powers of a are positive and are subtracted from 1; odd ones are negative and
            // are added.
            return 1.0f - a * a * a * a;
        case EaseType::easeInOut_x4:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * a * a * a * a;
        case EaseType::easeIn_x5:
            return t * t * t * t * t;
        case EaseType::easeOut_x5:
            return a * a * a * a * a + 1.0f;
        case EaseType::easeInOut_x5:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 16.0f * a * a * a * a * a + 1.0f;
        // 5 (1.2 t^3 - t^4), written so that t = 1 lands on exactly 1.
        case EaseType::custom_easeInOverSize:
            return 6.0f * t * t * t - 5.0f * t * t * t * t;
    }
    return t;
}

}  // namespace game
