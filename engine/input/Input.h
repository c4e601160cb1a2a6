#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3 };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // window pixels, (0, 0) at the top left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The touches and keys of the current frame. A touch source (a window, a
// scripted timeline, a bot) reports pointer and key events during the input
// phase; the frame then sees each touch with its phase: Began in the frame it
// went down, Ended in the frame it came up (and gone the frame after).
// The state is the current World's, made on first use with no touch and a
// 720x1280 screen; without a World it reads that way and feeding it does
// nothing.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Keys by name ("Escape", "W", "Up", "Left", ...): pressed this frame / held.
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);

    // The window's size in pixels (the headless run pretends to have one).
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 size);

    // --- for touch sources ---
    // Ages the previous frame's phases; called once at the start of each frame.
    static void BeginFrame();
    static void PointerDown(int fingerId, glm::vec2 position);
    static void PointerMove(int fingerId, glm::vec2 position);
    static void PointerUp(int fingerId, glm::vec2 position);
    static void KeyDown(const std::string& key);
    static void KeyUp(const std::string& key);
    // Lets go of every touch and key; the screen size stays.
    static void Reset();

private:
    static Input* Current();
    Touch* Find(int id);

    std::vector<Touch> _touches;
    std::vector<std::string> _keysDown;  // pressed this frame
    std::vector<std::string> _keysHeld;
    glm::vec2 _screen{720.0f, 1280.0f};
};

}  // namespace engine
