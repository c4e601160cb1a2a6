#pragma once

#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

// Reads back what the current GL context has just drawn. Call after the
// frame's Render and before Present: once presented, the back buffer's
// contents are undefined.
class Screenshot {
public:
    // The framebuffer's pixels, top row first, fully opaque.
    static Image Capture(glm::ivec2 size);
    // Capture and write a PNG; false (logged) when nothing could be read or written.
    static bool Save(const std::string& path, glm::ivec2 size);
};

}  // namespace engine
