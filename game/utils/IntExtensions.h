#pragma once

namespace game {

int exSign(int val);  // -1, 0 or 1

// The magnitude. The most negative int has none that fits and comes back as itself.
int exAbs(int val);

}  // namespace game
