#pragma once

#include "engine/core/Event.h"

namespace engine {

// App-level notifications: raised by the frame loop (window events in a
// window; a headless run that ends cleanly is a quit).
class Application {
public:
    static Event<bool>& focusChanged();  // true when focus is gained
    static Event<bool>& pauseChanged();  // true when sent to the background
    static Event<>& quitting();
    static void ResetAll();
};

}  // namespace engine
