#pragma once

#include "engine/input/ITouchSource.h"
#include "engine/platform/Window.h"

#include <functional>
#include <vector>

namespace engine {

class World;

// A window's event pump as a touch source. Each poll takes what the window
// saw since the last frame and reports it: fingers (the mouse is finger 0)
// and keys to Input (a key held long enough to repeat is still one press),
// focus and background changes to Application, a new drawable size as the
// screen size, and a close as a quit request to the World.
class WindowTouchSource : public ITouchSource {
public:
    // Appends the window's events since the last call (Window::PollEvents).
    using Pump = std::function<void(std::vector<WindowEvent>& out)>;

    WindowTouchSource(World& world, Pump pump);
    void Poll() override;

private:
    void Deliver(const WindowEvent& e);

    World& _world;
    Pump _pump;
    std::vector<WindowEvent> _events;
};

}  // namespace engine
