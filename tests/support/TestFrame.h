#pragma once

namespace game::testing {

// The fixed step of the game's tests: 1/60 s of game time.
inline constexpr double FRAME = 1.0 / 60.0;

}  // namespace game::testing
