/*
 * Copies the framebuffer bound for reading into an image in memory, with Save adding only the PNG
 * step on top of Capture.
 */
#include "engine/render/gl/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine {

Image Screenshot::Capture(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    Image image(size.x, size.y);
    // RGBA8 rows are a multiple of four bytes long, so this alignment adds no padding and the rows
    // follow each other without gaps.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("Screenshot: cannot read the framebuffer");
        return {};
    }
    // GL rows start at the bottom; the screen's alpha means nothing once shown.
    image.FlipVertically();
    for (size_t i = 3; i < image.Bytes().size(); i += 4) image.Bytes()[i] = 255;
    return image;
}

bool Screenshot::Save(const std::string& path, glm::ivec2 size) {
    Image image = Capture(size);
    if (image.Empty()) return false;
    return image.SavePng(path);
}

}  // namespace engine
