/*
 * Checks the address, then the opener, then the result of opening; the first failure logs its own
 * warning and returns false, which lets the caller show something else.
 */
#include "game/ui/popups/PrivacyPolicyLink.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/model/config/ConsentConfig.h"

namespace game {

bool PrivacyPolicyLink::Open(engine::IUrlOpener* opener, std::string_view address) {
    // The address itself stays out of the log: it may hold control characters.
    if (!ConsentConfig::IsSafeWebAddress(address)) {
        engine::Log::Warning(
            "consent: the privacy-policy address is not a plain https:// address; not opened");
        return false;
    }
    // Tested after the address, so a bad address is reported even when the opener is missing too.
    if (!opener) {
        engine::Log::Warning("consent: no web-address opener; the privacy policy is not shown");
        return false;
    }
    if (!opener->Open(address)) {
        engine::Log::Warning("consent: the privacy-policy page could not be opened");
        return false;
    }
    // Means the opener accepted the address, not that the player has seen the page.
    return true;
}

}  // namespace game
