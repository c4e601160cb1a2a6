// What the browser page, and the browser test that plays through it, may ask
// the game. Only the browser build has these.
#ifdef __EMSCRIPTEN__
#include "engine/ui/UISystem.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

// The screen centre, in drawable pixels, of the first active UI object of
// that name, as "x y"; empty while there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* uptown_locate(const char* name) {
    static std::string text;
    text.clear();
    const engine::UISystem* ui = engine::UISystem::Current();
    if (!ui || !name) return text.c_str();
    if (auto at = ui->Locate(name)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f %.1f", at->x, at->y);
        text = buffer;
    }
    return text.c_str();
}
#endif
