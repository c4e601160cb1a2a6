#pragma once

#include "engine/core/Event.h"

namespace engine {

// App-level notifications of a run: raised by the frame loop (a window's
// events; a headless run that ends cleanly is a quit). There is one per World,
// made on first use, so handlers go with the World they were added in.
class Application {
public:
    // The current World's events. Without a World they hold no handler.
    static Event<bool>& focusChanged();  // true when focus is gained
    static Event<bool>& pauseChanged();  // true when sent to the background
    static Event<>& quitting();

private:
    Event<bool> _focusChanged;
    Event<bool> _pauseChanged;
    Event<> _quitting;
};

}  // namespace engine
