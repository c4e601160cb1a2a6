#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WindowEventType : int32_t {
    FingerDown = 0,
    FingerMove = 1,
    FingerUp = 2,
    KeyDown = 3,
    KeyUp = 4,
    FocusGained = 5,
    FocusLost = 6,
    Minimised = 7,  // also the app going to the background: pause
    Restored = 8,
    Resized = 9,
    Quit = 10,
};

// One input or window happening, in plain terms. Positions are pixels of the
// drawable area, (0, 0) at the top-left. The mouse acts as finger 0 (moves are
// reported only while a button is held); touch fingers get ids from 1 up, each
// kept from its down to its up.
struct WindowEvent {
    WindowEventType Type = WindowEventType::Quit;
    int32_t FingerId = 0;
    glm::vec2 Position{0.0f};
    std::string Key;      // KeyDown/KeyUp: "Escape", "W", "Left", "Space", "AC Back"...
    bool Repeat = false;  // KeyDown held long enough to repeat
    glm::ivec2 Size{0};   // Resized: the new drawable size
};

struct WindowOptions {
    std::string Title = "Uptown";
    int32_t Width = 720;
    int32_t Height = 1280;
    bool Resizable = true;
    bool VSync = true;
    // SDL's offscreen video driver: a GL context and framebuffer with no display.
    bool Offscreen = false;
    // A GLES 3.0 context instead of desktop GL 3.3 core (what phones speak).
    bool Gles = false;
};

// The SDL window with its GL context, current on the thread that made it.
class Window {
public:
    // nullptr, with the reason in `error` and the log, when SDL or GL refuse.
    static std::unique_ptr<Window> Create(const WindowOptions& options,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends what happened since the last call.
    void PollEvents(std::vector<WindowEvent>& out);
    // Shows the frame drawn since the last Present (waits for vsync when on).
    void Present();
    bool SetVSync(bool on);
    void SetSize(int32_t width, int32_t height);

    glm::ivec2 DrawableSize() const;
    bool IsGles() const;
    const std::string& VideoDriver() const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace engine
