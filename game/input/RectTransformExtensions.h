#pragma once

#include "engine/core/Fwd.h"

#include <glm/vec2.hpp>

namespace game {

// Window pixels per unit of the rectangle's parent space (the canvas scaler
// times any scale of the ancestors); (1, 1) when the rectangle is not shown.
glm::vec2 exPixelsPerUnit(const engine::RectTransform& rect);

// The anchored position that puts the rectangle's pivot on a window pixel,
// whatever its anchors; its current anchored position when it is not shown.
glm::vec2 exAnchoredPositionAt(const engine::RectTransform& rect, glm::vec2 screenPixel);

}  // namespace game
