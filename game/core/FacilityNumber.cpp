/*
 * Derives a facility's number from the text ToString gives for it, so the names in the enumeration
 * are the data source.
 */
#include "game/core/FacilityNumber.h"

#include <charconv>
#include <cstring>

namespace game {

std::optional<int> FacilityNumber(eFacility facility) {
    const char* name = ToString(facility);
    if (!name) return std::nullopt;
    const char* last = std::strrchr(name, '_');
    if (!last || last[1] == '\0') return std::nullopt;
    const char* end = name + std::strlen(name);
    int number = 0;
    auto [at, error] = std::from_chars(last + 1, end, number);
    // Requiring `at == end` refuses a partly numeric tail: for "2b" from_chars reads 2 and stops
    // at the b. A tail without leading digits, such as "Bakery", sets `error`.
    if (error != std::errc() || at != end || number < 0) return std::nullopt;
    return number;
}

}  // namespace game
