/*
 * Passes a window's events on to the engine. Poll collects them from the pump into a reused list
 * and hands them to Deliver one by one in the order they came, so a down reaches Input before its
 * later moves and up. Deliver chooses the receiver by event type alone and keeps no state of its
 * own.
 */
#include "engine/platform/WindowTouchSource.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

WindowTouchSource::WindowTouchSource(World& world, Pump pump)
    : _world(world), _pump(std::move(pump)) {}

void WindowTouchSource::Poll() {
    // The pump appends, so without this the last poll's events would be delivered again.
    _events.clear();
    // With no pump set the list stays empty and the poll does nothing.
    if (_pump) _pump(_events);
    for (const WindowEvent& e : _events) Deliver(e);
}

void WindowTouchSource::Deliver(const WindowEvent& e) {
    switch (e.Type) {
        case WindowEventType::FingerDown:
            // Ids pass through unchanged: 0 for the mouse, 1 and up for touches.
            Input::PointerDown(e.FingerId, e.Position);
            break;
        case WindowEventType::FingerMove:
            Input::PointerMove(e.FingerId, e.Position);
            break;
        case WindowEventType::FingerUp:
            Input::PointerUp(e.FingerId, e.Position);
            break;
        case WindowEventType::KeyDown:
            if (!e.Repeat) Input::KeyDown(e.Key);
            break;
        case WindowEventType::KeyUp:
            Input::KeyUp(e.Key);
            break;
        case WindowEventType::FocusGained:
            Application::focusChanged().Raise(true);
            break;
        case WindowEventType::FocusLost:
            Application::focusChanged().Raise(false);
            break;
        case WindowEventType::Minimised:
            Application::pauseChanged().Raise(true);
            break;
        case WindowEventType::Restored:
            Application::pauseChanged().Raise(false);
            break;
        case WindowEventType::Resized:
            // The size is already in drawable pixels, the same unit as the pointer positions, so
            // the two agree without scaling.
            Input::SetScreenSize(glm::vec2(e.Size));
            break;
        case WindowEventType::Quit:
            _world.RequestQuit(0);
            break;
    }
}

}  // namespace engine
