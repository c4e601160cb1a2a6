/*
 * Reads a grid size from a JSON list, accepting exactly three integers.
 */
#include "game/facilities/GridSize.h"

#include "engine/data/FieldRegistry.h"

namespace game {

void ReadFromJson(const nlohmann::json& j, GridSize& out) {
    if (!j.is_array() || j.size() != 3)
        throw engine::DataError("expected [x, y, z] of whole numbers");
    for (const auto& v : j) {
        // A value written as 2.0 is refused too, since the parser stores it as floating point.
        if (!v.is_number_integer()) throw engine::DataError("expected [x, y, z] of whole numbers");
    }
    out = {j[0].get<int32_t>(), j[1].get<int32_t>(), j[2].get<int32_t>()};
}

}  // namespace game
