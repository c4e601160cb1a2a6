#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::Scenes {

// Scene identifiers: each value is SceneHash of the member's name.
enum class Additive : int32_t {
    Layer_HUD = 2043542245,
    Layer_UI_Game = 1012366141,
    MAP_Flats = -893198565,
    MAP_Homeless = -853792795,
    MAP_Mansion = 2123619450,
};

enum class Static : int32_t {
    Main_Game = 1017157114,
    Main_Loader = -1066217967,
};

// The 32-bit hash of a name's UTF-16 code units, two interleaved djb2 runs
// combined (wrapping arithmetic; signed result).
int32_t SceneHash(std::u16string_view name);
int32_t SceneHash(std::string_view asciiName);

}  // namespace game::Scenes
