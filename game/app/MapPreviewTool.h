#pragma once

#include "game/core/Enums.h"

#include <filesystem>
#include <string>

namespace game {

// Draws the picture the next-map popup shows of a map: the game boots in
// memory straight onto that map (nothing of the player's save is read or
// written), the camera stands at the map's first-visit overview point and
// zoom from the maps configuration, and the scene (without any screen UI) is
// drawn offscreen, four samples a pixel, into a PNG of PreviewWidth x
// PreviewHeight. Needs a GL context, not a display.
class MapPreviewTool {
public:
    // Four fifths of the popup's 540 x 380 picture frame (canvas units): the
    // frame scales it up a little, and the file stays small.
    static constexpr int PreviewWidth = 432;
    static constexpr int PreviewHeight = 304;

    // The map by its name in the maps configuration ("Beggar", "Flats",
    // "Mansion"), any letter case; false with the names it knows otherwise.
    static bool ParseMap(const std::string& text, eMap& out, std::string& error);
    // Whether a file can be made at `out` (tried with a scratch file beside
    // it); false with the reason otherwise.
    static bool CanWrite(const std::filesystem::path& out, std::string& error);

    // 0 when the picture is written; 1 with the reason logged otherwise.
    // The file is replaced whole or not at all.
    static int Render(eMap map, const std::filesystem::path& out);
};

}  // namespace game
