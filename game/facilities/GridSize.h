#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

// Three whole numbers per axis (a grid's cells, a hole's size or shift), read
// from data as [x, y, z].
struct GridSize {
    int32_t X = 1;
    int32_t Y = 1;
    int32_t Z = 1;

    int32_t Volume() const { return X * Y * Z; }
    bool operator==(const GridSize&) const = default;
};

// Scene and template files: [x, y, z] of integers. Throws engine::DataError otherwise.
void ReadFromJson(const nlohmann::json& j, GridSize& out);

}  // namespace game
