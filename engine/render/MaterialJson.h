#pragma once

#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {

// Materials written inline in scene and template files, as a component field:
//   {"Shader": "Unlit", "CustomShader": "RadialGradient", "Color": "#ffffff",
//    "Blend": "Alpha", "DoubleSided": false,
//    "Floats": {"_Strength": 0.5}, "Vectors": {"_ColorCenter": [1, 0.9, 0.7, 1]}}
// Every member is optional; Shader is Lit or Unlit, Blend Opaque, Alpha or
// Additive; colours and vectors take [r, g, b(, a)] or "#rrggbb(aa)". An
// unknown member or a bad value throws DataError naming it. A null value
// leaves a shared_ptr field empty (no material).
void ReadFromJson(const nlohmann::json& j, Material& out);
void ReadFromJson(const nlohmann::json& j, std::shared_ptr<Material>& out);

}  // namespace engine
