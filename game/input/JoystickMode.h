#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// Axis lock of a joystick: Horizontal keeps only x, Vertical only y.
enum class JoystickMode : int32_t { AllAxis = 0, Horizontal = 1, Vertical = 2 };

const char* ToString(JoystickMode value);
bool TryParse(std::string_view text, JoystickMode& out);

}  // namespace game
