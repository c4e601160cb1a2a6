#pragma once

namespace game {

// Shown by --help and written to the log at start.
inline constexpr const char* kGameTitle = "Uptown";
const char* GameVersion();

}  // namespace game
