/*
 * Converts axis locks to and from their names; TryParse compares against ToString, so both
 * directions share one spelling.
 */
#include "game/input/JoystickMode.h"

namespace game {

const char* ToString(JoystickMode value) {
    switch (value) {
        case JoystickMode::AllAxis:
            return "AllAxis";
        case JoystickMode::Horizontal:
            return "Horizontal";
        case JoystickMode::Vertical:
            return "Vertical";
    }
    return "";
}

// The match is exact and case-sensitive; on failure `out` keeps its old value.
bool TryParse(std::string_view text, JoystickMode& out) {
    for (JoystickMode m :
         {JoystickMode::AllAxis, JoystickMode::Horizontal, JoystickMode::Vertical}) {
        if (text == ToString(m)) {
            out = m;
            return true;
        }
    }
    return false;
}

}  // namespace game
