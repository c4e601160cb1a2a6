#include "game/model/config/ConsentConfig.h"

#include "engine/data/JsonRead.h"

namespace game {

bool ConsentConfig::IsSafeWebAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() > 2048 || address.substr(0, scheme.size()) != scheme) return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    }
    const std::string_view rest = address.substr(scheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
}

void ConsentConfig::Read(const engine::JsonRead& at) {
    at.Get("PrivacyPolicyUrl", PrivacyPolicyUrl);
    // Written empty: no page of our own on the web; the game shows its own
    // texts. A missing entry is still a fault of the file.
    const bool none = at.Has("PrivacyPolicyUrl") && PrivacyPolicyUrl.empty();
    if (at.Ok() && !none && !IsSafeWebAddress(PrivacyPolicyUrl)) {
        at.FailAt("PrivacyPolicyUrl",
                  "\"" + PrivacyPolicyUrl + "\" is not an absolute https:// address");
    }
}

}  // namespace game
