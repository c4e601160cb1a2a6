#include "engine/platform/WebMainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

// Each frame's time on the main thread, kept for the page: the last few
// hundred in Module.uptownFrameTimes (ms), and when the first was drawn.
void OneFrame() {
    const double start = emscripten_get_now();
    const bool running = Frame()();
    EM_ASM(
        {
            var times = Module.uptownFrameTimes || (Module.uptownFrameTimes = []);
            if (times.length >= 600) times.shift();
            times.push($1 - $0);
            Module.uptownFrames = (Module.uptownFrames || 0) + 1;
            if (Module.uptownFrames == 1) Module.uptownFirstFrameAt = performance.now();
        },
        start, emscripten_get_now());
    if (!running) emscripten_cancel_main_loop();
}
}  // namespace

void WebMainLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0: paced by the browser's animation frames, as vsync paces the desktop.
    // The call unwinds to the browser and never comes back.
    emscripten_set_main_loop(OneFrame, 0, 1);
    std::abort();
}

void WebMainLoop::SetFrameRate(int framesPerSecond) {
    int interval = 1;
    if (framesPerSecond > 0 && framesPerSecond < 60)
        interval = static_cast<int>(std::lround(60.0 / framesPerSecond));
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

}  // namespace engine
#endif
