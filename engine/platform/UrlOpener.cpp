#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool SystemUrlOpener::Open(std::string_view url) {
    // SDL needs a terminated string; an embedded NUL would cut the address
    // short, so such an address is refused rather than opened in part.
    if (url.empty() || url.find('\0') != std::string_view::npos) return false;
    const std::string terminated(url);
    if (SDL_OpenURL(terminated.c_str()) != 0) {
        Log::Warning("url: the system could not open the address: ", SDL_GetError());
        return false;
    }
    return true;
}

bool FakeUrlOpener::Open(std::string_view url) {
    _requests.emplace_back(url);
    return !_fails;
}

}  // namespace engine
