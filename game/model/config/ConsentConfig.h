#pragma once

#include "engine/core/Fwd.h"

#include <string>
#include <string_view>

namespace game {

// Settings of the consent window.
class ConsentConfig {
public:
    // Opened in the device's browser by the privacy and terms buttons; empty
    // when there is none, and the game shows its own privacy notice and terms.
    std::string PrivacyPolicyUrl;

    // Only an absolute https:// address with a host and no blanks or control characters: the
    // address goes to the system's opener, which would also run other schemes (file:, intent:).
    static bool IsSafeWebAddress(std::string_view address);

    void Read(const engine::JsonRead& at);
};

}  // namespace game
