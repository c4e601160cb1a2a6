/*
 * Links the game to the browser page around it, and is compiled only under Emscripten. The page's
 * script calls the two C functions at the end, which go through Notify to the one handler that
 * OnVisibilityChanged stored.
 */
#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {
namespace {
// A function-local static is built on first use, so it exists however early a call comes in.
std::function<void(bool)>& Handler() {
    static std::function<void(bool)> handler;
    return handler;
}

void Notify(bool shown) {
    if (Handler()) Handler()(shown);
}
}  // namespace

glm::ivec2 WebPage::CanvasSize() {
    double width = 0, height = 0;
    // A failed query gives {0, 0}, so callers must be ready for an empty size.
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return {0, 0};
    return {static_cast<int>(width), static_cast<int>(height)};
}

void WebPage::SyncStorage() {
    EM_ASM({
        if (Module.uptownSyncStorage) Module.uptownSyncStorage();
    });
}

void WebPage::OnVisibilityChanged(std::function<void(bool shown)> handler) {
    Handler() = std::move(handler);
}

}  // namespace engine

// Called by the page's script (web/storage.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void uptown_page_hidden() {
    engine::Notify(false);
}
EMSCRIPTEN_KEEPALIVE void uptown_page_shown() {
    engine::Notify(true);
}
}
#endif
