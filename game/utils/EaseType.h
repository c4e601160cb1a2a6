#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Curve kinds of Ease::Do. The values are stored in scene data (the walls'
// push curve), so they are never renumbered.
enum class EaseType : int32_t {
    instant = 0,
    linear = 1,
    easeIn_x2 = 2,
    easeOut_x2 = 3,
    easeInOut_x2 = 4,
    easeIn_x3 = 5,
    easeOut_x3 = 6,
    easeInOut_x3 = 7,
    easeIn_x4 = 8,
    easeOut_x4 = 9,
    easeInOut_x4 = 10,
    easeIn_x5 = 11,
    easeOut_x5 = 12,
    easeInOut_x5 = 13,
    custom_easeInOverSize = 14,
};

// The e-prefixed spelling used elsewhere in the game's enumerations.
using eEase = EaseType;

// Member names indexed by value.
inline constexpr std::array<std::string_view, 15> EASE_TYPE_NAMES{
    "instant",      "linear",     "easeIn_x2",    "easeOut_x2",   "easeInOut_x2",
    "easeIn_x3",    "easeOut_x3", "easeInOut_x3", "easeIn_x4",    "easeOut_x4",
    "easeInOut_x4", "easeIn_x5",  "easeOut_x5",   "easeInOut_x5", "custom_easeInOverSize",
};

// The member name, or "" for a value outside the enumeration.
constexpr std::string_view ToName(EaseType type) {
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(EASE_TYPE_NAMES.size())) return {};
    return EASE_TYPE_NAMES[static_cast<size_t>(index)];
}

constexpr std::optional<EaseType> EaseTypeFromName(std::string_view name) {
    for (size_t i = 0; i < EASE_TYPE_NAMES.size(); ++i) {
        if (EASE_TYPE_NAMES[i] == name) return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

}  // namespace game
