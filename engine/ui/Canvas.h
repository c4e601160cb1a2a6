#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace engine {

enum class CanvasRenderMode : int32_t {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2
};

// The root of a UI tree. Screen canvases cover the window and scale their
// reference resolution to it (matching width and height by `match`, 0 =
// width, 1 = height, in log space). A world canvas sits at its object's
// position and faces the camera; `unitsPerPixel` is the world size of one of
// its units. Canvases draw in sortingOrder, then creation order.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float match = 0.5f;
    float unitsPerPixel = 0.01f;

    // Canvas units to window pixels.
    float ScaleFactor() const;
    // The canvas's own rectangle in its units, and where it lands on screen.
    bool Root(UIRect& rect, UIMap& map) const;

    // The camera a world canvas projects through: the one its World's last
    // frame was drawn through (none before the first frame, nor headless).
    const Camera* camera() const;

    // Creation order, which breaks ties of sortingOrder.
    uint64_t serial() const { return _serial; }

    static void DescribeFields(FieldSet& f);

protected:
    // Kept in the World's UIRegistry while enabled; overrides call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _serial = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace engine
