/*
 * Reads the list of maps and checks that it is complete and ordered. Read lets the entries read
 * themselves, then walks the list for unnamed, repeated and misplaced maps, and last looks for
 * missing ones through GetMapInfo. The first fault found ends the check.
 */
#include "game/model/config/MapsConfig.h"

#include "engine/data/JsonRead.h"

#include <string>

namespace game {
namespace {

// The order check in Read compares enum values and its message spells the order out, so this list,
// the enum and that text must agree.
constexpr eMap kPlayOrder[] = {eMap::Beggar, eMap::Flats, eMap::Mansion};

}  // namespace

const MapInfo* MapsConfig::GetMapInfo(eMap map) const {
    for (const MapInfo& info : Maps) {
        if (info.MapType == map) return &info;
    }
    return nullptr;
}

void MapsConfig::Read(const engine::JsonRead& at) {
    at.Get("DefaultMap", DefaultMap);
    if (at.Ok() && DefaultMap == eMap::Undefined) at.FailAt("DefaultMap", "names no map");
    at.GetList("Maps", Maps,
               [](const engine::JsonRead& element, MapInfo& info) { info.Read(element); });
    if (!at.Ok()) return;

    // Every per-map lookup of the game expects its map here, and "next map" is list order.
    const engine::JsonRead list = at.Member("Maps");
    for (size_t i = 0; i < Maps.size(); ++i) {
        const eMap map = Maps[i].MapType;
        const engine::JsonRead entry = list.At(i);
        if (map == eMap::Undefined) {
            entry.FailAt("MapType", "names no map");
            return;
        }
        for (size_t j = 0; j < i; ++j) {
            if (Maps[j].MapType == map) {
                entry.FailAt("MapType", std::string(ToString(map)) +
                                            " is listed twice (first at Maps[" + std::to_string(j) +
                                            "])");
                return;
            }
        }
        // Repeats were refused above, so comparing with the direct predecessor is enough to prove
        // the whole list ascending.
        if (i > 0 && map < Maps[i - 1].MapType) {
            entry.FailAt("MapType", std::string(ToString(map)) + " comes after " +
                                        ToString(Maps[i - 1].MapType) +
                                        "; maps go in play order Beggar, Flats, Mansion");
            return;
        }
    }
    // The walk above accepts gaps: Beggar followed by Mansion is in order and without repeats, and
    // is refused only here, for the lack of Flats.
    for (eMap map : kPlayOrder) {
        if (!GetMapInfo(map)) {
            list.Fail(std::string("no entry for ") + ToString(map));
            return;
        }
    }
}

}  // namespace game
