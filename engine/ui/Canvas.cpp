/*
 * Works out a canvas's rectangle in its own units, and the scale and offset that carry it to
 * window pixels. Screen modes derive both from the window size, while a world canvas is projected
 * through the view camera and has no root when that fails.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/UIRegistry.h"

#include <atomic>

#include <cmath>

namespace engine {

const Camera* Canvas::camera() const {
    const RenderRegistry* registry = object().world().TryService<RenderRegistry>();
    return registry ? registry->viewCamera() : nullptr;
}

// Blending logarithms makes opposite ratios cancel: a window twice the reference width and half
// its height gives 1 and -1, so a match of 0.5 yields 2^0 = 1.
float Canvas::ScaleFactor() const {
    glm::vec2 screen = Input::screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * match);
}

bool Canvas::Root(UIRect& rect, UIMap& map) const {
    if (renderMode != CanvasRenderMode::WorldSpace) {
        float s = ScaleFactor();
        // Dividing by the scale makes the mapped rectangle fill the window: 1080x1920 against
        // 720x1280 gives s = 1.5 and a 720x1280 rectangle.
        rect = {glm::vec2(0.0f), Input::screenSize() / s};
        map = {glm::vec2(0.0f), glm::vec2(s)};
        return true;
    }
    const Camera* cam = camera();
    if (!cam) return false;
    auto* rt = object().GetComponent<RectTransform>();
    glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100.0f);
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    glm::vec3 world = transform().position();
    glm::vec3 screen = cam->WorldToScreenPoint(world);
    // A canvas at or before the near plane has no usable projection, so it gets no root.
    if (screen.z <= cam->NearClip) return false;
    // Pixels per canvas unit at this depth: project a step along the camera's up.
    float worldStep = unitsPerPixel * transform().lossyScale().x;
    // A step along the camera's up keeps the depth unchanged, so the projected length is the scale
    // at the canvas itself.
    glm::vec3 above = cam->WorldToScreenPoint(world + cam->Up() * worldStep);
    float pixels = glm::length(glm::vec2(above) - glm::vec2(screen));
    rect = {glm::vec2(0.0f), size};
    map.scale = glm::vec2(pixels);
    // Puts the pivot on the projected point: size 100, pivot 0.5 and 2 pixels per unit start the
    // rectangle 100 pixels before it.
    map.offset = glm::vec2(screen) - size * pivot * pixels;
    return true;
}

uint64_t Canvas::NextSerial() {
    // Only ever compared, so one count for every World of the process will do.
    static std::atomic<uint64_t> next{0};
    return next++;
}

void Canvas::OnEnable() {
    UIRegistry::Of(world()).Add(this);
}
void Canvas::OnDisable() {
    UIRegistry::Of(world()).Remove(this);
}

void Canvas::DescribeFields(FieldSet& f) {
    f.Choice("RenderMode", &Canvas::renderMode,
             {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
              {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
              {"WorldSpace", CanvasRenderMode::WorldSpace}})
        .Field("SortingOrder", &Canvas::sortingOrder)
        .Field("ReferenceResolution", &Canvas::referenceResolution)
        .Field("Match", &Canvas::match)
        .Field("UnitsPerPixel", &Canvas::unitsPerPixel);
}

}  // namespace engine
