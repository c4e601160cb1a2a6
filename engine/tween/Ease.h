#pragma once

#include <cstdint>

namespace engine {

// How a tween's progress (0 to 1 over its duration) maps to how far its value
// has gone from start to end.
enum class Ease : int32_t {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InBack = 16,   // pulls back below the start first
    OutBack = 17,  // overshoots the end, then settles on it
    InOutBack = 18,
};

// The ease of every tween that was given none. Out-quad, because the moves that
// are left unspecified are pop-ins, fades and bar fills: they read best when
// they arrive fast and decelerate into place, and a quadratic curve does that
// without the overshoot that would push scales and alphas past their end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for progress t, clamped to [0, 1] first; 0 gives exactly 0 and
// 1 exactly 1, so a finished tween lands on its end value. Only the Back kinds
// leave [0, 1] on the way.
float ApplyEase(Ease ease, float t);

// The swing of a punch at progress t in [0, 1], as a fraction of its amplitude:
// `vibrato` full oscillations (0 makes one swing out and back), the first one
// towards the amplitude; swings to the other side are scaled by `elasticity`
// (clamped to [0, 1]: 0 never crosses the rest value). The swing fades linearly
// and is exactly 0 at t = 0 and from t = 1 on.
float PunchWave(float t, float vibrato, float elasticity);

}  // namespace engine
