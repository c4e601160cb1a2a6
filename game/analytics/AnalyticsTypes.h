#pragma once

#include <cstdint>

namespace game {

// The consent window's analytics status.
enum class eGdprStatus : int32_t { show = 0, accept = 1 };

// What happened to a map: it became current (unlocked) or its scene loaded
// for the first time (loaded).
enum class eMapTrackType : int32_t { unlocked = 0, loaded = 1 };

// Member names, as the analytics texts use them; "" for a value that is not a member.
const char* ToString(eGdprStatus value);
const char* ToString(eMapTrackType value);

}  // namespace game
