#pragma once

#include <cstdint>

namespace game {

// Whether a processing bar shows its facility working or its manager asleep.
enum class eProcessingBarState : int32_t { Active = 0, Sleep = 1 };

}  // namespace game
