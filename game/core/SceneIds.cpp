/*
 * Computes scene identifiers from names, feeding characters at even positions to one hash and
 * those at odd positions to the other.
 */
#include "game/core/SceneIds.h"

namespace game::Scenes {

int32_t SceneHash(std::u16string_view name) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < name.size(); i += 2) {
        // (h << 5) + h is h * 33; unsigned arithmetic makes the overflow wrap in a defined way.
        h1 = ((h1 << 5) + h1) ^ name[i];
        if (i + 1 >= name.size()) break;
        h2 = ((h2 << 5) + h2) ^ name[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t SceneHash(std::string_view asciiName) {
    // Each byte becomes one code unit, which matches the UTF-16 hash only for ASCII text.
    std::u16string wide(asciiName.begin(), asciiName.end());
    return SceneHash(std::u16string_view(wide));
}

}  // namespace game::Scenes
