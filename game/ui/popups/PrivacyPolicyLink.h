#pragma once

#include "engine/core/Fwd.h"

#include <string_view>

namespace game {

// Opens the privacy-policy page. The address comes from the configuration and
// goes to the system's opener, so only a plain absolute https:// address is
// handed on (ConsentConfig::IsSafeWebAddress); anything else, a missing
// opener or a failed open is logged and changes nothing.
class PrivacyPolicyLink {
public:
    static bool Open(engine::IUrlOpener* opener, std::string_view address);
};

}  // namespace game
