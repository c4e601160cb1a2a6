/*
 * Redirects drawing to a render target from construction to destruction, and supplies the vertical
 * mirroring its picture needs, as a matrix and as an edit of overlay vertices.
 */
#include "engine/render/gl/detail/GlTargetScope.h"

#include "engine/render/FramePlan.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlResourceCache.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

GlTargetScope::GlTargetScope(GlResourceCache& cache, const RenderTarget* target) : _cache(cache) {
    if (!target) return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previousFramebuffer);
    if (!cache.Targets().BindForDrawing(*target)) {
        Failed = true;
        return;
    }
    // Set only after a successful bind, so with a null or failed target both flips change nothing.
    _active = true;
    glFrontFace(GL_CW);
    cache.SetDrawingInto(cache.Targets().ColorTexture(*target->ColorTexture()));
}

GlTargetScope::~GlTargetScope() {
    if (!_active) return;
    glFrontFace(GL_CCW);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previousFramebuffer));
    _cache.SetDrawingInto(0);
}

glm::mat4 GlTargetScope::Flip() const {
    return _active ? glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) : glm::mat4(1.0f);
}

void GlTargetScope::FlipOverlay(FramePlan& plan, glm::ivec2 viewport) const {
    if (!_active) return;
    const float height = static_cast<float>(viewport.y);
    // Edits the plan in place, so a second call would undo the first: at height 600, y 150 becomes
    // 450, then 150 again.
    for (OverlayVertex& v : plan.OverlayVertices) v.Position.y = height - v.Position.y;
}

}  // namespace engine
