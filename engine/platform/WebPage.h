#pragma once

#include <glm/vec2.hpp>

#include <functional>

namespace engine {

// The page around the browser build (web/index.html, web/storage.js): the
// canvas the game draws into, the browser storage that keeps the data folder,
// and whether the page is shown. Only the browser build calls these.
class WebPage {
public:
    // The canvas's size in CSS pixels (the window is made this size; the
    // drawable is that times the page's pixel ratio).
    static glm::ivec2 CanvasSize();
    // Copies the data folder to the browser's storage soon (writes are
    // asynchronous; requests made while one runs fold into one more).
    static void SyncStorage();
    // Called when the page is hidden (another tab, the phone's home screen,
    // closing) and shown again. A hidden page gets no more frames, so what
    // must be saved is saved inside the call.
    static void OnVisibilityChanged(std::function<void(bool shown)> handler);
};

}  // namespace engine
