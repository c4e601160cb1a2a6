#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/IRenderContributor.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Draws every active canvas into a frame's overlay and runs the UI event
// system: for each new touch it finds the topmost touch-blocking graphic
// under the point, delivers pointer down to the nearest handler on it or its
// parents, and keeps that pointer captured (drag, up, click) until release.
// It contributes to its World's frames after every scene contributor, and
// handles touches after the input phase's sources (when input is installed
// before it).
class UISystem : public IRenderContributor {
public:
    static UISystem& Install(World& world);
    // The current World's, or nullptr.
    static UISystem* Current();
    ~UISystem() override;

    void Draw(RenderFrame& frame) const;
    void Contribute(RenderFrame& frame) override { Draw(frame); }
    void ProcessTouches();

    // The topmost graphic taking touches at a window point, or nullptr.
    Graphic* Raycast(glm::vec2 point) const;
    // Whether a touch at the point lands on UI (the joystick asks).
    bool IsOverUI(glm::vec2 point) const { return Raycast(point) != nullptr; }
    // Window-pixel centre of the first active UI object with that name.
    std::optional<glm::vec2> Locate(const std::string& name) const;
    // True while the finger's touch is captured by a UI handler.
    bool IsCaptured(int fingerId) const { return _captured.count(fingerId) > 0; }

private:
    explicit UISystem(World& world);
    struct Capture {
        Ref<Object> target;
        glm::vec2 press{0.0f};
        glm::vec2 last{0.0f};
    };
    World& _world;
    std::map<int, Capture> _captured;
};

}  // namespace engine
