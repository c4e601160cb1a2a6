#pragma once

#include <cstdint>

namespace game {

// Which background a need gauge shows.
enum class ParamModifierBgType : int32_t { Undefined = 0, Normal = 1, Warning = 2 };

}  // namespace game
