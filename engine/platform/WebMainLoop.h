#pragma once

#include <functional>

namespace engine {

// The browser build's frame loop: a page must not block, so the browser calls
// `frame` once per animation frame until it returns false. Run never returns
// to its caller (the browser owns the loop from then on; what the caller keeps
// on its stack stays alive). Only the browser build calls these.
class WebMainLoop {
public:
    [[noreturn]] static void Run(std::function<bool()> frame);
    // The game's frame rate on a 60 Hz display: every frame (0 or 60 and up)
    // or every second, third... animation frame.
    static void SetFrameRate(int framesPerSecond);
};

}  // namespace engine
